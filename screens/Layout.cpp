#include "screens/Layout.h"

namespace screens {

std::string ButtonName(int n, int row, int column) {
  const int k = n * row + column;
  return k == 0 ? std::string("Button") : "Button (" + std::to_string(k) + ")";
}

}  // namespace screens
