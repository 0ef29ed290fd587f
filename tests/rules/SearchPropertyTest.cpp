// The searched reply must be exactly the one a plain exhaustive search makes; the plain
// search's call counts pin the size of the tree, and the game's own search's counts pin it.

#include <gtest/gtest.h>

#include <set>

#include "rules/Lines.h"
#include "rules/Opponent.h"
#include "support/PlainSearch.h"

namespace rules {
void PrintTo(const SearchCounts& c, std::ostream* out) {
  *out << "{" << c.positionsSearched << " positions searched, " << c.tableHits << " table hits}";
}
}  // namespace rules

namespace {

using rules::Board3;
using rules::Cell;

int Marks(const Board3& board, char16_t mark) {
  int n = 0;
  for (const auto& row : board)
    for (const char16_t cell : row) n += cell == mark;
  return n;
}

// Every position reachable in play, with either side opening: marks alternate from the
// opener, and play stops at a decided board.
void Reach(Board3& board, bool firstSideToMove, std::set<Board3>& seen) {
  if (!seen.insert(board).second) return;
  if (rules::DetectResult(board)) return;
  for (auto& row : board)
    for (char16_t& cell : row) {
      if (cell != rules::kEmpty) continue;
      cell = firstSideToMove ? rules::kFirstSide : rules::kSecondSide;
      Reach(board, !firstSideToMove, seen);
      cell = rules::kEmpty;
    }
}

std::set<Board3> ReachablePositions() {
  std::set<Board3> all;
  for (const bool firstSideOpens : {true, false}) {
    std::set<Board3> seen;
    Board3 board = rules::BlankBoard<3>();
    Reach(board, firstSideOpens, seen);
    all.merge(seen);
  }
  return all;
}

TEST(SearchTree, PlainSearchCallCountsArePinned) {
  Board3 board = rules::BlankBoard<3>();
  testing_support::PlainSearch opening;
  opening.ComputerTurn(board);
  EXPECT_EQ(opening.calls, 549945);

  // The reply to each first mark of the player, cell by cell in row-major order.
  const long expected[3][3] = {{59704, 63904, 59704}, {63904, 55504, 63904}, {59704, 63904, 59704}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      board[i][j] = rules::kFirstSide;
      testing_support::PlainSearch reply;
      reply.ComputerTurn(board);
      EXPECT_EQ(reply.calls, expected[i][j]) << i << "," << j;
      board[i][j] = rules::kEmpty;
    }
}

// The game's own search, cold (nothing remembered, as at the first reply of the game) and warm
// (the same search straight after): positions worked out and values taken from the table.
TEST(SearchTree, ShippedSearchCountsArePinnedColdAndWarm) {
  using Counts = rules::SearchCounts;
  Board3 board = rules::BlankBoard<3>();
  rules::ClearSearchCounts(rules::Memory::Forget);
  rules::SearchedMove(board);
  EXPECT_EQ(rules::CountsSinceCleared(), (Counts{5477, 10690}));
  rules::ClearSearchCounts();
  rules::SearchedMove(board);
  EXPECT_EQ(rules::CountsSinceCleared(), (Counts{0, 9}));  // one look-up per empty cell

  // The reply to each first mark of the player, cell by cell in row-major order.
  const Counts cold[3][3] = {{{1869, 2922}, {1901, 3065}, {1869, 2922}},
                             {{1901, 3065}, {1836, 2780}, {1901, 3065}},
                             {{1869, 2922}, {1901, 3065}, {1869, 2922}}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      board[i][j] = rules::kFirstSide;
      rules::ClearSearchCounts(rules::Memory::Forget);
      rules::SearchedMove(board);
      EXPECT_EQ(rules::CountsSinceCleared(), cold[i][j]) << i << "," << j << " cold";
      rules::ClearSearchCounts();
      rules::SearchedMove(board);
      EXPECT_EQ(rules::CountsSinceCleared(), (Counts{0, 8})) << i << "," << j << " warm";
      board[i][j] = rules::kEmpty;
    }
}

TEST(SearchTree, ReachablePositionsArePinned) {
  const std::set<Board3> positions = ReachablePositions();
  long computerToMove = 0;
  for (const Board3& p : positions) {
    const int lead = Marks(p, rules::kFirstSide) - Marks(p, rules::kSecondSide);
    if (!rules::DetectResult(p) && (lead == 0 || lead == 1)) ++computerToMove;
  }
  EXPECT_EQ(positions.size(), 8533u);
  EXPECT_EQ(computerToMove, 4520);
}

TEST(SearchedMove, EqualsThePlainSearchInEveryReachablePosition) {
  for (Board3 position : ReachablePositions()) {
    Board3 copy = position;
    ASSERT_EQ(rules::SearchedMove(copy), testing_support::PlainSearch().ComputerTurn(position));
  }
}

// The computer answers with its searched move; the other side tries every move it has.
// Returns false as soon as some line of play lets the first side win.
bool ComputerNeverLoses(Board3& board, bool firstSideToMove) {
  if (const auto outcome = rules::DetectResult(board)) return outcome->winner != rules::kPlayer;
  if (!firstSideToMove) {
    const auto reply = rules::SearchedMove(board);
    board[reply->row][reply->column] = rules::kSecondSide;
    const bool safe = ComputerNeverLoses(board, true);
    board[reply->row][reply->column] = rules::kEmpty;
    return safe;
  }
  for (auto& row : board)
    for (char16_t& cell : row) {
      if (cell != rules::kEmpty) continue;
      cell = rules::kFirstSide;
      const bool safe = ComputerNeverLoses(board, false);
      cell = rules::kEmpty;
      if (!safe) return false;
    }
  return true;
}

TEST(SearchedMove, NeverLosesFromTheEmptyBoardWhoeverOpens) {
  Board3 board = rules::BlankBoard<3>();
  EXPECT_TRUE(ComputerNeverLoses(board, true));
  EXPECT_TRUE(ComputerNeverLoses(board, false));
}

}  // namespace
