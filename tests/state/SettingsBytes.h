#pragma once

// Settings files put together by hand, piece by piece, to compare the writer with and to
// break in one place at a time. Written apart from the codec so that neither checks itself.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace settings_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes left, const Bytes& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// "0C 02000000" is the bytes 0C 02 00 00 00; blanks are only for reading.
inline Bytes Hex(std::string_view digits) {
  Bytes bytes;
  int high = -1;
  for (const char c : digits) {
    if (c == ' ') continue;
    const int value = c <= '9' ? c - '0' : c - 'A' + 10;
    if (value < 0 || value > 15) throw std::invalid_argument("not a hex digit");
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return bytes;
}

inline Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

inline Bytes Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// A LengthPrefixedString.
inline Bytes Lps(std::string_view text) {
  Bytes bytes;
  for (std::size_t n = text.size();; n >>= 7) {
    bytes.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
    if (n < 0x80) break;
  }
  return bytes + Text(text);
}

// Member value records.
inline Bytes Str(std::int32_t id, std::string_view text) {
  return Hex("06") + Int32(id) + Lps(text);
}
inline Bytes Ref(std::int32_t id) {
  return Hex("09") + Int32(id);
}
inline Bytes Null() {
  return Hex("0A");
}

// Every field of a settings file, each to be changed on its own.
struct Parts {
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::int32_t major = 1;
  std::int32_t minor = 0;
  std::int32_t libraryId = 2;
  std::string libraryName = "Tickrow";
  std::int32_t classId = 1;
  std::string className;
  std::int32_t memberCount = 0;
  std::vector<std::string> memberNames;
  Bytes memberTypes;
  Bytes additionalInfos;
  std::int32_t classLibraryId = 2;
  Bytes values;
  Bytes end = Hex("0B");
};

inline Bytes Build(const Parts& p) {
  Bytes bytes = Hex("00") + Int32(p.rootId) + Int32(p.headerId) + Int32(p.major) + Int32(p.minor) +
                Hex("0C") + Int32(p.libraryId) + Lps(p.libraryName) + Hex("05") + Int32(p.classId) +
                Lps(p.className) + Int32(p.memberCount);
  for (const std::string& name : p.memberNames) bytes = bytes + Lps(name);
  return bytes + p.memberTypes + p.additionalInfos + Int32(p.classLibraryId) + p.values + p.end;
}

inline Parts GameParts(Bytes values) {
  Parts p;
  p.className = "GameSetting";
  p.memberCount = 1;
  p.memberNames = {"difficulty"};
  p.memberTypes = Hex("01");
  p.values = std::move(values);
  return p;
}

inline Parts OptionsParts(Bytes values) {
  Parts p;
  p.className = "OptionsSetting";
  p.memberCount = 6;
  p.memberNames = {"singlePlayer",    "_3Grid",           "sound",
                   "firstPlayerName", "secondPlayerName", "privacyPolicy"};
  p.memberTypes = Hex("00 00 00 01 01 00");
  p.additionalInfos = Hex("01 01 01 01");
  p.values = std::move(values);
  return p;
}

// The values of the options file's worked example: one player, 3x3, sound on, "Player",
// "Computer", notice shown.
inline Bytes ExampleOptionsValues() {
  return Hex("01 01 01") + Str(3, "Player") + Str(4, "Computer") + Hex("01");
}

}  // namespace settings_bytes
