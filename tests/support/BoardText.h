#pragma once

#include <stdexcept>
#include <string_view>

#include "rules/Board.h"

namespace testing_support {

// A board written as rows separated by '/', one character a cell: '.' or ' ' blank, 'P' or
// 'C' a mark. "PP./.C./..." is 'P' on [0,0] and [0,1] and 'C' on [1,1].
template <int N>
rules::Board<N> BoardFrom(std::string_view text) {
  rules::Board<N> board = rules::BlankBoard<N>();
  int row = 0;
  int column = 0;
  for (const char c : text) {
    if (c == '/') {
      ++row;
      column = 0;
      continue;
    }
    if (row >= N || column >= N) throw std::invalid_argument("board text too long");
    board[row][column++] = c == '.' ? rules::kEmpty : static_cast<char16_t>(c);
  }
  return board;
}

inline rules::Board3 Board3From(std::string_view text) {
  return BoardFrom<3>(text);
}
inline rules::Board5 Board5From(std::string_view text) {
  return BoardFrom<5>(text);
}

}  // namespace testing_support
