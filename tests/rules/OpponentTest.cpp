/*
 * Checks how the computer, playing 'C' on the 3x3 board, picks its cell: by a full search, by a
 * random draw, or by the difficulty that chooses between them. The search is tested through the
 * moves it returns and through the scores of MiniMax beneath it. The random draw gets its number
 * source as a callback, so the tests can fix the number drawn and see the range asked for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/Lines.h"
#include "rules/Opponent.h"
#include "support/BoardText.h"

namespace {

using rules::Cell;
using testing_support::Board3From;

struct SearchCase {
  const char* board;
  Cell expected;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << c.board;
}

class SearchedChoice : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchedChoice, TakesTheFirstBestCell) {
  rules::Board3 board = Board3From(GetParam().board);
  // The search works on the caller's own board, so a copy taken beforehand shows any trial mark
  // left behind.
  const rules::Board3 before = board;
  EXPECT_EQ(rules::SearchedMove(board), GetParam().expected);
  EXPECT_EQ(board, before);  // the move is a choice; placing it is the screen's job
}

// Among equally good cells the first in row order is taken. In the last position a corner would
// lose: 'C' at [0,2] makes 'P' block at [2,0], which threatens both [1,0] and [2,1]. The edge
// [0,1] avoids that.
INSTANTIATE_TEST_SUITE_P(
    Positions, SearchedChoice,
    testing::Values(SearchCase{".../.../...", {0, 0}},  // every cell scores 4
                    SearchCase{".../.P./...", {0, 0}}, SearchCase{"P../.../...", {1, 1}},
                    SearchCase{"..P/.../...", {1, 1}}, SearchCase{".../.../P..", {1, 1}},
                    SearchCase{".../.../..P", {1, 1}}, SearchCase{".P./.../...", {0, 0}},
                    SearchCase{".../P../...", {0, 0}}, SearchCase{".../..P/...", {0, 2}},
                    SearchCase{".../.../.P.", {0, 1}},
                    SearchCase{"PP./.../CC.", {2, 2}},    // a win before a block
                    SearchCase{"PP./.C./...", {0, 2}},    // a block
                    SearchCase{"P../.C./..P", {0, 1}}));  // an edge, not a corner

// The first and last boards still have empty cells, but a finished line ends the search at once.
// Callers must be ready for nullopt.
TEST(SearchedMove, MakesNoMoveOnADecidedOrFullBoard) {
  for (const char* text : {"PPP/CC./...", "PCP/PCC/CPP", "CCC/PP./P.."}) {
    rules::Board3 board = Board3From(text);
    EXPECT_EQ(rules::SearchedMove(board), std::nullopt) << text;
  }
}

TEST(MiniMax, LeavesTheBoardAsItFoundIt) {
  for (const char* text : {".../.../...", "P../.C./...", "PC./.P./..C"}) {
    rules::Board3 board = Board3From(text);
    const rules::Board3 before = board;
    rules::MiniMax(board, 0, -1000, 1000, true);
    rules::MiniMax(board, 0, -1000, 1000, false);
    EXPECT_EQ(board, before) << text;
  }
}

// A finished position scores 10, -10 or 0 whatever depth is passed, as the 5 and the 3 below show.
TEST(MiniMax, ScoresFinalPositionsWithoutDepthAndInnerOnesWithIt) {
  rules::Board3 won = Board3From("PPP/CC./...");
  EXPECT_EQ(rules::MiniMax(won, 5, -1000, 1000, false), 10);
  rules::Board3 both = Board3From("CCC/PPP/...");  // no game gets here; the order decides
  EXPECT_EQ(rules::MiniMax(both, 0, -1000, 1000, true), -10);
  rules::Board3 full = Board3From("PCP/PCC/CPP");
  EXPECT_EQ(rules::MiniMax(full, 3, -1000, 1000, true), 0);
  // 'P' to move with one cell left that wins: the child is +10, less the depth of 2.
  rules::Board3 last = Board3From("PP./CCP/PCC");
  EXPECT_EQ(rules::MiniMax(last, 2, -1000, 1000, true), 8);
  // The same position for 'C': its only move fills the board without a line, plus depth 2.
  EXPECT_EQ(rules::MiniMax(last, 2, -1000, 1000, false), 2);
}

TEST(RandomMove, DrawsAmongTheEmptyCellsInScanOrder) {
  const rules::Board3 board = Board3From("P.C/.P./C..");
  std::vector<std::pair<int, int>> ranges;
  // Stands in for the number source: it records the range and answers 2, the third of the five
  // empty cells. The range 0 to 5 shows that the upper bound is the count of empty cells, one past
  // the last index.
  const auto third = [&](int lo, int hi) {
    ranges.emplace_back(lo, hi);
    return 2;
  };
  EXPECT_EQ(rules::RandomMove(board, third), (Cell{1, 2}));  // empties: [0,1] [1,0] [1,2] ...
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0], std::make_pair(0, 5));
}

TEST(RandomMove, TakesTheOnlyEmptyCellAndMakesNoMoveOnAFullBoard) {
  const auto first = [](int lo, int) { return lo; };
  EXPECT_EQ(rules::RandomMove(Board3From("PCP/PC./CPC"), first), (Cell{1, 2}));
  // With no empty cell there is no index to draw, so the source must not be called at all.
  bool drawn = false;
  const auto spy = [&](int lo, int) {
    drawn = true;
    return lo;
  };
  EXPECT_EQ(rules::RandomMove(Board3From("PCP/PCC/CPP"), spy), std::nullopt);
  EXPECT_FALSE(drawn);
}

struct PolicyCase {
  std::string_view difficulty;
  bool firstTurn;
  rules::Reply reply;
  bool firstTurnAfter;
};

void PrintTo(const PolicyCase& c, std::ostream* out) {
  *out << c.difficulty << (c.firstTurn ? " first turn" : " later turn");
}

class Policy : public testing::TestWithParam<PolicyCase> {};

// ChooseReply may change the flag it is given, so a local copy is passed and checked afterwards.
// Only medium clears it: its first reply is random and the later ones are searched. Easy and hard
// leave it alone, and an unknown difficulty gives None with the flag untouched.
TEST_P(Policy, PicksRandomOrSearchedByDifficulty) {
  bool firstTurn = GetParam().firstTurn;
  EXPECT_EQ(rules::ChooseReply(GetParam().difficulty, firstTurn), GetParam().reply);
  EXPECT_EQ(firstTurn, GetParam().firstTurnAfter);
}

using rules::Reply;

INSTANTIATE_TEST_SUITE_P(Difficulties, Policy,
                         testing::Values(PolicyCase{rules::kEasy, true, Reply::Random, true},
                                         PolicyCase{rules::kEasy, false, Reply::Random, false},
                                         PolicyCase{rules::kMedium, true, Reply::Random, false},
                                         PolicyCase{rules::kMedium, false, Reply::Searched, false},
                                         PolicyCase{rules::kHard, true, Reply::Searched, true},
                                         PolicyCase{"Impossible", true, Reply::None, true},
                                         PolicyCase{"hardbutton", false, Reply::None, false}));

}  // namespace
