#include "screens/Layout.h"

#include <algorithm>

#include "rules/Opponent.h"

namespace screens {

std::string DifficultyWord(std::string_view button) {
  const auto& all = rules::kDifficulties;
  if (std::find(all.begin(), all.end(), button) == all.end()) return std::string(button);
  constexpr std::string_view kSuffix = "Button";
  return std::string(button.substr(0, button.size() - kSuffix.size()));
}

std::string ButtonName(int n, int row, int column) {
  const int k = n * row + column;
  return k == 0 ? std::string("Button") : "Button (" + std::to_string(k) + ")";
}

}  // namespace screens
