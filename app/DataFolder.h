#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Expected.h"

namespace app {

// Looks a variable up in the program's environment: std::getenv, or a test's own.
using Environment = std::function<const char*(const char*)>;

// The folder the settings are kept in, made where it is missing, with the folders above it:
// `given` (from --data-dir) or else the player's own, "tickrow" in $XDG_DATA_HOME or in
// ~/.local/share. It has no trailing slash. When there is no folder to be had, the error says
// why in one line that names the folder (a file in its place or above it, a path longer than
// the system takes, no permission to make it) and, unless it was given, how to give another.
engine::Expected<std::string> DataFolder(const std::optional<std::string>& given,
                                         const Environment& environment);

}  // namespace app
