#pragma once
// Where the game finds its scenario files and keeps its captain's log.
//  - --data DIR: that directory.
//  - otherwise, the current directory when it holds the scenario files;
//  - otherwise the player's own game directory ($XDG_DATA_HOME/subpatrol, or
//    ~/.local/share/subpatrol), brought up to date from the files shipped with the program
//    (the captain's log is copied only when there is none yet, so it outlives rebuilds).
#include <filesystem>
#include <optional>
#include <string>

namespace subpatrol {

struct DataLocations {
  std::filesystem::path current;   // the working directory
  std::filesystem::path shipped;   // the files that came with the program; may not exist
  std::filesystem::path personal;  // the player's own game directory
};

// The scenario files shipped beside the program: <program dir>/data (a build) or
// <program dir>/../share/subpatrol (an installed game).
std::filesystem::path shippedDataDirectory(const char* argv0);
std::filesystem::path personalDataDirectory();

// The directory to use, prepared; nothing and a message when there is none.
std::optional<std::filesystem::path> chooseDataDirectory(const std::string& explicitDirectory,
                                                         const DataLocations& where, std::string& error);

}  // namespace subpatrol
