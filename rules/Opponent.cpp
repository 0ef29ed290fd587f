#include "rules/Opponent.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/Lines.h"

namespace rules {

namespace {

// Inside the search a position is three sets of cells, bit 3r + c standing for cell [r, c]:
// the first side's marks, the second side's, and cells holding anything else (no mark and no
// blank, as in a grid that has not been filled yet).
struct Position {
  unsigned first = 0;
  unsigned second = 0;
  unsigned other = 0;
};

constexpr unsigned kAllCells = 0x1FF;

// The lines in the order in which a complete one decides: row i then column i, then the two
// diagonals.
constexpr std::array<unsigned, 8> kLineMasks = {0007, 0111, 0070, 0222, 0700, 0444, 0421, 0124};

// Whether a set of cells holds a complete line, for every set.
constexpr std::array<bool, 512> kHoldsLine = [] {
  std::array<bool, 512> holds{};
  for (unsigned cells = 0; cells < 512; ++cells)
    for (const unsigned line : kLineMasks) holds[cells] = holds[cells] || (cells & line) == line;
  return holds;
}();

int Score(const Position& p) {
  const bool firstHasLine = kHoldsLine[p.first];
  const bool secondHasLine = kHoldsLine[p.second];
  if (firstHasLine != secondHasLine) return firstHasLine ? 10 : -10;
  if (!firstHasLine) return 0;
  // Both sides have a line (a board no game reaches): the earlier line in the order decides.
  for (const unsigned line : kLineMasks) {
    if ((p.first & line) == line) return 10;
    if ((p.second & line) == line) return -10;
  }
  return 0;
}

// Search values are remembered by position, depth and side to move. A position of marks only
// is a number in base 3 (blank 0, 'P' 1, 'C' 2, cell [r, c] the digit of 3^(3r + c)); one
// holding anything else has no key and is searched without the table. Values stay far
// inside +-100, so they fit a byte; 0 in the table means not yet known, so it is stored
// with a bias.
constexpr int kPositions = 19683;
constexpr int kDepths = 10;
constexpr int kNoKey = -1;
constexpr int kBias = 100;
constexpr std::array<int, 9> kPowers = {1, 3, 9, 27, 81, 243, 729, 2187, 6561};
std::array<std::uint8_t, std::size_t{kPositions} * kDepths * 2> memo{};
SearchCounts counts;

int Search(Position& p, int key, int depth, bool maximizing) {
  std::uint8_t* const known =
      key != kNoKey && depth >= 0 && depth < kDepths
          ? &memo[(static_cast<std::size_t>(depth) * 2 + maximizing) * kPositions + key]
          : nullptr;
  if (known && *known) {
    ++counts.tableHits;
    return *known - kBias;
  }
  ++counts.positionsSearched;
  int value = Score(p);
  const unsigned taken = p.first | p.second | p.other;
  if (value == 0 && taken != kAllCells) {
    unsigned& mine = maximizing ? p.first : p.second;
    const int digit = maximizing ? 1 : 2;
    int best = maximizing ? -1000 : 1000;
    for (int cell = 0; cell < 9; ++cell) {
      const unsigned bit = 1u << cell;
      if (taken & bit) continue;
      mine |= bit;
      const int childKey = key == kNoKey ? kNoKey : key + digit * kPowers[cell];
      const int v = Search(p, childKey, depth + 1, !maximizing);
      best = maximizing ? std::max(best, v) : std::min(best, v);
      mine &= ~bit;
    }
    value = maximizing ? best - depth : best + depth;
  }
  if (known) *known = static_cast<std::uint8_t>(value + kBias);
  return value;
}

}  // namespace

int MiniMax(Board3& board, int depth, int alpha, int beta, bool MaximizingPlayer) {
  // Nothing is pruned, so the window plays no part in the value.
  (void)alpha;
  (void)beta;
  Position p;
  int key = 0;
  for (int cell = 0; cell < 9; ++cell) {
    const char16_t mark = board[cell / 3][cell % 3];
    const unsigned bit = 1u << cell;
    if (mark == kFirstSide) {
      p.first |= bit;
      key += kPowers[cell];
    } else if (mark == kSecondSide) {
      p.second |= bit;
      key += 2 * kPowers[cell];
    } else if (mark != kEmpty) {
      p.other |= bit;
    }
  }
  return Search(p, p.other ? kNoKey : key, depth, MaximizingPlayer);
}

std::optional<Cell> SearchedMove(Board3& board) {
  if (CheckWinner(board) != 0 || CheckTie(board)) return std::nullopt;
  int bestScore = 1000;
  Cell best{-1, -1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (board[i][j] != kEmpty) continue;
      board[i][j] = kSecondSide;
      const int score = MiniMax(board, 0, -1000, 1000, true);
      board[i][j] = kEmpty;
      if (score < bestScore) {
        bestScore = score;
        best = {i, j};
      }
    }
  return best;
}

SearchCounts CountsSinceCleared() {
  return counts;
}

void ClearSearchCounts(Memory memory) {
  counts = {};
  if (memory == Memory::Forget) memo.fill(0);
}

std::optional<Cell> RandomMove(const Board3& board, const RandomRange& random) {
  std::vector<int> rows;
  std::vector<int> columns;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (board[i][j] == kEmpty) {
        rows.push_back(i);
        columns.push_back(j);
      }
  if (rows.empty()) return std::nullopt;
  const int k = random(0, static_cast<int>(rows.size()));
  return Cell{rows[k], columns[k]};
}

Reply ChooseReply(std::string_view difficulty, bool& computersFirstTurn) {
  if (difficulty == kEasy) return Reply::Random;
  if (difficulty == kMedium)
    return std::exchange(computersFirstTurn, false) ? Reply::Random : Reply::Searched;
  if (difficulty == kHard) return Reply::Searched;
  return Reply::None;
}

}  // namespace rules
