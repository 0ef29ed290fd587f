#pragma once

#include <string>

#include "engine/Files.h"

namespace app {

// The stored settings in words, for a player or a developer to inspect.
std::string SettingsReport(engine::Files& files, const std::string& directory);

}  // namespace app
