#pragma once

#include <algorithm>
#include <optional>

#include "rules/Lines.h"
#include "rules/Opponent.h"

namespace testing_support {

// The computer's search written out the straightforward way, as a reference for the game's
// own: the whole tree below the position every time, counting its calls.
struct PlainSearch {
  long calls = 0;

  int MiniMax(rules::Board3& board, int depth, bool maximizing) {
    ++calls;
    if (const int s = rules::CheckWinner(board); s != 0) return s;
    if (rules::CheckTie(board)) return 0;
    int best = maximizing ? -1000 : 1000;
    for (auto& row : board)
      for (char16_t& cell : row) {
        if (cell != rules::kEmpty) continue;
        cell = maximizing ? rules::kFirstSide : rules::kSecondSide;
        const int v = MiniMax(board, depth + 1, !maximizing);
        best = maximizing ? std::max(best, v) : std::min(best, v);
        cell = rules::kEmpty;
      }
    return maximizing ? best - depth : best + depth;
  }

  // The first empty cell of the lowest value in row-major order; none on a decided board.
  std::optional<rules::Cell> ComputerTurn(rules::Board3& board) {
    if (rules::CheckWinner(board) != 0 || rules::CheckTie(board)) return std::nullopt;
    int bestScore = 1000;
    rules::Cell best{-1, -1};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (board[i][j] != rules::kEmpty) continue;
        board[i][j] = rules::kSecondSide;
        const int score = MiniMax(board, 0, true);
        board[i][j] = rules::kEmpty;
        if (score < bestScore) {
          bestScore = score;
          best = {i, j};
        }
      }
    return best;
  }
};

}  // namespace testing_support
