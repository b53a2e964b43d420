/*
 * Parses a key script line by line into commands. It drops '#' comments and trailing blanks,
 * splits a lower-cased verb from its argument and turns each verb into one command. The first bad
 * line ends the parse, reporting its line number and returning no commands; otherwise all commands
 * come back in file order.
 */
#include "headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "platform/key_names.h"

namespace subpatrol {
namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string withoutComment(const std::string& line) {
  // Everything from the first '#' on is cut, so no typed text or file name can hold a '#'.
  std::string text = line.substr(0, line.find('#'));
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// A number in 0..most; anything else (junk, a sign, too many digits) is nothing.
template <typename Number>
std::optional<Number> numberOf(const std::string& text, Number most) {
  Number value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Example: "2.5" gives 2.5; "2.5s" stops before the 's' and fails; "-1" parses but is below 0; a
  // leading "+" is not read by from_chars.
  if (status != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= most)) {
    return std::nullopt;
  }
  return value;
}

// "SECONDS FILE"; the file name is the rest of the line.
std::optional<SnapCommand> snapCommandOf(const std::string& argument) {
  // Example: "1.5  out.png" splits at the first blank into 1.5 and "out.png", with the extra blank
  // skipped; the name may itself hold spaces.
  const auto space = argument.find_first_of(" \t");
  if (space == std::string::npos) return std::nullopt;
  const auto seconds = numberOf(argument.substr(0, space), kMostWaitSeconds);
  const auto file = argument.find_first_not_of(" \t", space);
  if (!seconds || file == std::string::npos) return std::nullopt;
  return SnapCommand{*seconds, argument.substr(file)};
}

// "FIELD VALUE" or "FIELD[I] VALUE"; the value is the rest of the line.
std::optional<SetCommand> setCommandOf(const std::string& argument) {
  const auto space = argument.find_first_of(" \t");
  if (space == std::string::npos) return std::nullopt;
  SetCommand command;
  command.field = argument.substr(0, space);
  // Trailing blanks went with the comment, so a non-blank always follows the first space here.
  command.value = argument.substr(argument.find_first_not_of(" \t", space));
  const auto open = command.field.find('[');
  if (open != std::string::npos) {
    if (command.field.back() != ']') return std::nullopt;
    // Example: "depth[3]" reads the "3" between the brackets, giving index 3 and field "depth";
    // "depth[]" or "depth[x]" fails.
    const auto index = numberOf(command.field.substr(open + 1, command.field.size() - open - 2), INT_MAX);
    if (!index) return std::nullopt;
    command.index = *index;
    command.field.resize(open);
  }
  // A bare "[2]" leaves an empty field name and is refused.
  if (command.field.empty()) return std::nullopt;
  return command;
}

std::optional<ScriptCommand> parseCommand(const std::string& verb, const std::string& argument,
                                          std::string& error) {
  if (verb == "key") {
    if (const auto key = keyNamed(argument)) return KeysCommand{{*key}};
    error = "unknown key '" + argument + "'";
  } else if (verb == "type") {
    KeysCommand command;
    // Blanks in TEXT become keys too, since "type" gets its argument untrimmed.
    for (const char c : argument) command.keys.push_back(KeyPress{c, 0});
    return command;
  } else if (verb == "wait") {
    if (const auto seconds = numberOf(argument, kMostWaitSeconds)) return WaitCommand{*seconds};
    error = "'" + argument + "' is not a number of seconds from 0 to a year (31536000)";
  } else if (verb == "shot") {
    if (!argument.empty()) return ShotCommand{argument};
    error = "shot needs a file name";
  } else if (verb == "snap") {
    if (auto command = snapCommandOf(argument)) return command;
    error = "snap wants SECONDS FILE";
  } else if (verb == "state") {
    if (!argument.empty()) return StateCommand{argument};
    error = "state needs a file name";
  } else if (verb == "set") {
    if (auto command = setCommandOf(argument)) return command;
    error = "set wants FIELD VALUE or FIELD[I] VALUE, I a whole number from 0 to 2147483647";
  } else if (verb == "passes") {
    if (const auto count = numberOf(argument, kMostPasses)) return PassesCommand{*count};
    error = "'" + argument + "' is not a number of passes from 0 to a billion";
  } else {
    error = "unknown command '" + verb + "'";
  }
  // Each failed branch falls through to here with `error` set.
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseKeyScript(std::istream& in, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::string line;
  // number counts blank and comment lines as well, so errors name the file's own line.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = withoutComment(line);
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    const auto space = text.find_first_of(" \t", start);
    // With no blank after the verb, space is npos and the verb is the rest of the line.
    const std::string verb = lowerCase(text.substr(start, space - start));
    const std::string argument = space == std::string::npos ? "" : text.substr(space + 1);
    std::string problem;
    // "type" keeps its text as written; other arguments lose their leading blanks.
    const auto first = argument.find_first_not_of(" \t");
    const std::string trimmed = first == std::string::npos ? "" : argument.substr(first);
    // Example: "type  ab" gives the argument " ab", so a space key comes before a and b; "wait  2"
    // passes "2".
    auto command = parseCommand(verb, verb == "type" ? argument : trimmed, problem);
    if (!command) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    commands.push_back(std::move(*command));
  }
  return commands;
}

}  // namespace subpatrol
