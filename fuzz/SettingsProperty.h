#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/SettingsCodec.h"

namespace settings_fuzz {

// What must hold for any bytes given to one decoder: either a clean failure with a message,
// or a record that encodes to bytes which read back to the same record and which encode
// again to themselves. Empty when it holds, otherwise what broke.
template <class Record, class Decoder>
std::string CheckDecoder(std::span<const std::uint8_t> bytes, Decoder decode, const char* name) {
  const engine::Expected<Record> record = decode(bytes);
  if (!record) {
    if (record.GetError().message.empty()) return std::string(name) + ": failed without a message";
    return {};
  }
  const std::vector<std::uint8_t> encoded = state::Encode(*record);
  const engine::Expected<Record> again = decode(encoded);
  if (!again) return std::string(name) + ": its own encoding fails: " + again.GetError().message;
  if (!(*again == *record)) return std::string(name) + ": its encoding reads back differently";
  if (state::Encode(*again) != encoded) return std::string(name) + ": its encoding is not stable";
  return {};
}

// The property for both record classes. One file names one class, so no bytes may decode as
// both.
inline std::string SettingsPropertyViolation(std::span<const std::uint8_t> bytes) {
  std::string broken =
      CheckDecoder<state::GameSetting>(bytes, state::DecodeGameSetting, "GameSetting");
  if (!broken.empty()) return broken;
  broken =
      CheckDecoder<state::OptionsSetting>(bytes, state::DecodeOptionsSetting, "OptionsSetting");
  if (!broken.empty()) return broken;
  if (state::DecodeGameSetting(bytes) && state::DecodeOptionsSetting(bytes))
    return "the bytes decode as both GameSetting and OptionsSetting";
  return {};
}

}  // namespace settings_fuzz
