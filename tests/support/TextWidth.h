#pragma once

#include <string_view>

#include "engine/Utf8.h"

namespace testing_support {

// A font's measure that text cases can be worked out with by hand: ten pixels a character as a
// player sees it (an accented letter, an emoji with its skin tone), however many code points
// and bytes of UTF-8 it takes.
inline int TenPerCharacter(std::string_view text) {
  return 10 * static_cast<int>(engine::utf8::CountClusters(text));
}

}  // namespace testing_support
