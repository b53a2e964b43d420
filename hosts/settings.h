#pragma once
// The settings file: one "name = value" a line, names as the command-line options without
// their dashes ("volume = 60", "fullscreen = on"); "#" or ";" starts a comment line. The
// window writes what the player changes while playing (size, full screen, volume) back
// into it, keeping every other line as it was.
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "command_line.h"

namespace subpatrol {

// $XDG_CONFIG_HOME/subpatrol/settings.ini, or ~/.config/subpatrol/settings.ini.
std::filesystem::path settingsPath();

// Applies the settings over `options`. A line that cannot be used is skipped with a
// warning naming its line, so its setting keeps its default.
void readSettings(std::istream& in, const std::string& name, Options& options,
                  std::vector<std::string>& warnings);
// The same from a file; a missing file holds no settings.
void readSettingsFile(const std::filesystem::path& file, Options& options,
                      std::vector<std::string>& warnings);

// Sets `name` to `value` in the file: on the lines that set it, or on a line added at the
// end. The file is replaced whole, so a failed write leaves the old one. False, with
// `error` set, when it cannot be written.
bool writeSetting(const std::filesystem::path& file, const std::string& name, const std::string& value,
                  std::string& error);

}  // namespace subpatrol
