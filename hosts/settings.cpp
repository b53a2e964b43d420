/*
 * Reads and writes the settings file of "name = value" lines. readSettings trims each line and
 * splits it at its first "=" through settingOf, then hands the pair to applySetting; it collects
 * one warning per unusable line up to a cap, plus a summary line. writeSetting loads the whole
 * file with linesOf, rewrites every line carrying the name (or appends one) and passes the lines
 * to replaceFile. replaceFile writes a ".new" sibling, limits it to the owner's read and write,
 * and renames it over the file.
 */
#include "settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace subpatrol {
namespace {

// A junk file would otherwise print a warning for each of its lines.
constexpr std::size_t kMostWarnings = 10;

// Strips spaces, tabs and carriage returns at both ends, so lines from CRLF files lose their '\r';
// "  volume = 60\r" becomes "volume = 60", and a blank line becomes empty.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Expects a trimmed line; a '[' header is ignored like a comment, so names are not scoped by
// sections.
bool holdsNoSetting(const std::string& line) {
  return line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[';
}

struct SettingLine {
  std::string name, value;
};

// The split is at the first '=', so "name = a=b" gives the value "a=b"; an empty name, as in "=
// 5", is still returned for applySetting to judge.
std::optional<SettingLine> settingOf(const std::string& rawLine) {
  const std::string line = trimmed(rawLine);
  const auto equals = line.find('=');
  if (holdsNoSetting(line) || equals == std::string::npos) return std::nullopt;
  return SettingLine{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// The messages of the command line name "--volume"; in the file it is "volume".
std::string withoutDashes(std::string message) {
  // rfind from position 0 only tests the prefix; a message without "--" is returned unchanged.
  if (message.rfind("--", 0) == 0) message.erase(0, 2);
  return message;
}

// A missing or unreadable file gives no lines, so writeSetting then writes a file holding just the
// one setting.
std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A failure of create_directories is not reported itself; a missing directory shows up as the
// write failing.
bool replaceFile(const fs::path& file, const std::vector<std::string>& lines, std::string& error) {
  std::error_code failure;
  fs::create_directories(file.parent_path(), failure);
  const fs::path temporary = file.string() + ".new";
  {
    // The block closes the stream before the chmod and rename.
    std::ofstream out(temporary, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    // Flushing first lets a failed buffered write show in the stream state checked next.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      fs::remove(temporary, failure);
      return false;
    }
  }
  // It may hold the access code: for the player's eyes only.
  ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
  // rename clears `failure` on success, so a leftover error from create_directories does not reach
  // the check below.
  fs::rename(temporary, file, failure);
  if (failure) {
    error = "cannot write " + file.string() + ": " + failure.message();
    fs::remove(temporary, failure);
    return false;
  }
  return true;
}

// "name = value", as the file holds a setting.
std::string settingLine(const std::string& name, const std::string& value) {
  std::string line = name;
  line += " = ";
  line += value;
  return line;
}

}  // namespace

// An empty variable counts as unset; with neither variable set, the file goes in the working
// directory under a different name.
fs::path settingsPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return fs::path(config) / "subpatrol" / "settings.ini";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".config" / "subpatrol" / "settings.ini";
  }
  return fs::current_path() / "subpatrol-settings.ini";
}

// Line numbers start at 1. With 13 unusable lines, the first 10 give warnings and one more reads
// "3 more lines skipped". Comment, blank and header lines are never counted.
void readSettings(std::istream& in, const std::string& name, Options& options,
                  std::vector<std::string>& warnings) {
  std::size_t lineNumber = 0, skipped = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::string problem;
    if (const auto setting = settingOf(line)) {
      applySetting(options, setting->name, setting->value, problem);
    } else if (!holdsNoSetting(trimmed(line))) {
      problem = "not a \"name = value\" line";
    }
    if (problem.empty()) continue;
    if (++skipped <= kMostWarnings) {
      warnings.push_back(name + " line " + std::to_string(lineNumber) + ": " + withoutDashes(problem) +
                         "; the default is used");
    }
  }
  if (skipped > kMostWarnings) {
    warnings.push_back(name + ": " + std::to_string(skipped - kMostWarnings) + " more lines skipped");
  }
}

void readSettingsFile(const fs::path& file, Options& options, std::vector<std::string>& warnings) {
  std::error_code failure;
  if (!fs::exists(file, failure)) return;
  std::ifstream in(file);
  // The directory check is needed because opening a directory may leave the stream good.
  if (!in || fs::is_directory(file, failure)) {
    warnings.push_back("cannot read " + file.string() + "; the defaults are used");
    return;
  }
  readSettings(in, file.string(), options, warnings);
}

// Every line setting the name is rewritten as "name = value", duplicates too; all other lines are
// kept as they were.
bool writeSetting(const fs::path& file, const std::string& name, const std::string& value,
                  std::string& error) {
  std::vector<std::string> lines = linesOf(file);
  bool found = false;
  for (std::string& line : lines) {
    const auto setting = settingOf(line);
    if (!setting || setting->name != name) continue;
    line = settingLine(name, value);
    found = true;
  }
  if (!found) lines.push_back(settingLine(name, value));
  return replaceFile(file, lines, error);
}

}  // namespace subpatrol
