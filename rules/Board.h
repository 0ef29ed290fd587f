#pragma once

#include <array>

namespace rules {

// A board is a square grid of cell marks indexed [row][column]. The row is the first index
// and the column the second; the screens call them xIndex and yIndex. A fresh grid holds the
// character code 0 in every cell until a screen fills it with blanks.
template <int N>
using Board = std::array<std::array<char16_t, N>, N>;
using Board3 = Board<3>;
using Board5 = Board<5>;

// The three cell marks: an empty cell, the first side (the player, or the first of two
// players) and the second side (the computer, or the second player).
inline constexpr char16_t kEmpty = u' ';
inline constexpr char16_t kFirstSide = u'P';
inline constexpr char16_t kSecondSide = u'C';

struct Cell {
  int row = 0;
  int column = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

template <int N>
constexpr Board<N> BlankBoard() {
  Board<N> board{};
  for (auto& row : board) row.fill(kEmpty);
  return board;
}

}  // namespace rules
