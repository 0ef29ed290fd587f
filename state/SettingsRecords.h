#pragma once

#include <optional>
#include <string>

namespace state {

// The game settings file's record: the name of the chosen difficulty button. A member without
// a string (std::nullopt) is stored as such; it is not the same as an empty name.
struct GameSetting {
  std::optional<std::string> difficulty;

  bool operator==(const GameSetting&) const = default;
};

// The options file's record. The members are in the order in which the file stores them.
struct OptionsSetting {
  bool singlePlayer = false;
  bool _3Grid = false;
  bool sound = false;
  std::optional<std::string> firstPlayerName;
  std::optional<std::string> secondPlayerName;
  bool privacyPolicy = false;

  bool operator==(const OptionsSetting&) const = default;
};

}  // namespace state
