#pragma once

#include <string>

#include "platform/Files.h"

namespace app {

// The stored settings in words, for a player or a developer to inspect.
std::string SettingsReport(platform::Files& files, const std::string& directory);

}  // namespace app
