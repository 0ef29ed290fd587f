/*
 * Turns the program's arguments into a CommandLine, or into the first error met. ParseCommandLine
 * walks the list once and lends its index to ValueOf, which moves it on when an option's value is
 * the argument after it. Options that take a value are tried first, then the plain switches, and
 * whatever matches neither is an error.
 */
#include "app/CommandLine.h"

namespace app {

namespace {

// The value of an option written "--name VALUE" or "--name=VALUE": nothing when `argument` is
// another option, an error when the value is missing or empty.
std::optional<engine::Expected<std::string>> ValueOf(const std::string& option,
                                                     const std::vector<std::string>& arguments,
                                                     std::size_t& i, const char* what) {
  const std::string& argument = arguments[i];
  std::string value;
  if (argument == option) {
    // The index steps onto the value, so the caller's own ++i then passes it. With the option as
    // the last argument it reaches the size instead, and nothing is read.
    if (++i == arguments.size()) return engine::Error{option + " needs " + what};
    value = arguments[i];
  } else if (argument.rfind(option + "=", 0) == 0) {
    // For "--language=de" the option has 10 characters, so the value starts at 11, after the "=".
    value = argument.substr(option.size() + 1);
  } else {
    return std::nullopt;
  }
  if (value.empty()) return engine::Error{option + " needs " + what};
  return value;
}

}  // namespace

engine::Expected<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (auto folder = ValueOf("--data-dir", arguments, i, "a folder")) {
      // Two layers: the optional says whether the argument was this option, the Expected whether
      // it came with a value. Hence the double star below.
      if (!*folder) return folder->GetError();
      line.dataDirectory = **folder;
      continue;
    }
    if (auto renderer = ValueOf("--renderer", arguments, i, "software or accelerated")) {
      if (!*renderer) return renderer->GetError();
      line.renderer = **renderer;
      continue;
    }
    if (auto language = ValueOf("--language", arguments, i, "a language's code")) {
      if (!*language) return language->GetError();
      line.language = **language;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--print-settings") {
      line.printSettings = true;
    } else if (argument == "--measure-startup") {
      line.measureStartup = true;
    } else if (argument == "--reduced-motion") {
      line.reducedMotion = true;
    } else {
      return engine::Error{"unknown option " + argument + " (see --help)"};
    }
  }
  return line;
}

}  // namespace app
