#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Expected.h"

namespace app {

// What the game was asked to do on its command line.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool printSettings = false;
  // Open the window, draw the first frame, print how long that took and quit.
  bool measureStartup = false;
  // Nothing moves only to please the eye, whatever the desktop's own setting says.
  bool reducedMotion = false;
  std::optional<std::string> dataDirectory;
  // "software", "accelerated" or "automatic", as the player wrote it (checked by the program).
  std::optional<std::string> renderer;
  // The language to play in, in place of the desktop's ("de", "pt_BR"; checked by the program).
  std::optional<std::string> language;
};

// The options are described for --help and the manual page in app/Help.cpp.
engine::Expected<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
