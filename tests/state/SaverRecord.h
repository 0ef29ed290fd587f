#pragma once

#include <string>

#include "state/SettingsRecords.h"

namespace saver_test {

// The options that round `round` of a saver named `name` saves. Every other record is long,
// so that a short file follows a long one: a short file written over a long one would show
// as bytes after the end.
inline state::OptionsSetting SaverRecord(const std::string& name, int round) {
  std::string first = name + "-" + std::to_string(round);
  if (round % 2 == 1) first += std::string(300, '+');
  return {round % 2 == 0, true, round % 3 == 0, std::move(first), "Bo", true};
}

// Whether `setting` is one that some round of some saver saved, whole and unmixed.
inline bool IsSaverRecord(const state::OptionsSetting& setting) {
  const std::string& first = setting.firstPlayerName.value_or("");
  const std::size_t dash = first.find('-');
  if (dash == std::string::npos) return false;
  const std::size_t digits = first.find_first_not_of("0123456789", dash + 1);
  const std::string number = first.substr(dash + 1, digits - dash - 1);
  if (number.empty() || number.size() > 6) return false;
  return setting == SaverRecord(first.substr(0, dash), std::stoi(number));
}

}  // namespace saver_test
