#include "screens/Layout.h"

#include <algorithm>

namespace screens {

std::string DifficultyWord(std::string_view button) {
  const auto& levels = layout::kDifficultyLevels;
  const auto level = std::find_if(levels.begin(), levels.end(),
                                  [button](const auto& l) { return l.button == button; });
  return level == levels.end() ? std::string(button) : std::string(level->word);
}

std::string ButtonName(int n, int row, int column) {
  const int k = n * row + column;
  return k == 0 ? std::string("Button") : "Button (" + std::to_string(k) + ")";
}

}  // namespace screens
