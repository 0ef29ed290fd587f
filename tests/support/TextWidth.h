#pragma once

#include <string_view>

namespace testing_support {

// A font's measure that text cases can be worked out with by hand: ten pixels a character,
// however many bytes of UTF-8 it takes.
inline int TenPerCharacter(std::string_view text) {
  int characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 10 * characters;
}

}  // namespace testing_support
