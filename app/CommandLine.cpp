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

std::string Usage() {
  return R"(Usage: tickrow [options]

Tickrow: noughts and crosses against the computer or a friend, and four in a row.

Options:
  --data-dir DIR      keep the settings in DIR instead of the usual per-user folder
                      (for tests and portable use; the folder is made if missing)
  --print-settings    print the stored settings and quit
  --measure-startup   draw the first frame, print how long it took and quit
  --version           print the version and quit
  -h, --help          print this help and quit

Keys: click or tap to play; Tab or the arrow keys move the focus, Enter or Space presses;
Escape is the back key (it leaves an edit first, and quits from the start and game
screens); F11 switches full screen.

Without a display, run it through a virtual one:  xvfb-run tickrow
)";
}

}  // namespace app
