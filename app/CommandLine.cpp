#include "app/CommandLine.h"

namespace app {

engine::Expected<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--print-settings") {
      line.printSettings = true;
    } else if (argument == "--measure-startup") {
      line.measureStartup = true;
    } else if (argument == "--data-dir" || argument.rfind("--data-dir=", 0) == 0) {
      std::string folder;
      if (argument == "--data-dir") {
        if (++i == arguments.size()) return engine::Error{"--data-dir needs a folder"};
        folder = arguments[i];
      } else {
        folder = argument.substr(std::string("--data-dir=").size());
      }
      if (folder.empty()) return engine::Error{"--data-dir needs a folder"};
      line.dataDirectory = folder;
    } else {
      return engine::Error{"unknown option " + argument + " (see --help)"};
    }
  }
  return line;
}

}  // namespace app
