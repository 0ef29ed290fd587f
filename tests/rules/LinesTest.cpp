/*
 * Checks how finished games are recognised on the 3x3 and 5x5 boards, and how a line's name leads
 * back to its cells. Boards are written as text, rows parted by '/', with P and C for the two
 * sides and '.' for an empty cell. Hand-picked positions come first: single lines, two lines at
 * once, full boards and near misses. Then named lines are drawn with 'x', turned into cells and
 * run through one shared check that compares lookup and detection with the drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/Board.h"
#include "rules/Lines.h"
#include "support/BoardText.h"

namespace {

using rules::Outcome;
using testing_support::Board3From;
using testing_support::Board5From;

// An outcome of nullopt means the game goes on, whereas a tie is an Outcome without a line name;
// the two must not be confused.
struct Case3 {
  const char* board;
  int score;
  bool full;
  std::optional<Outcome> outcome;
};

// Cases show up in test names as their board.
void PrintTo(const Case3& c, std::ostream* out) {
  *out << c.board;
}

class Detection3 : public testing::TestWithParam<Case3> {};

// The three answers are independent. For "CPP/PCP/PPC" CheckTie is true because the board is full,
// yet the score is -10 and DetectResult names a win, so code that asked CheckTie alone would take
// that win for a tie.
TEST_P(Detection3, ScoresFullnessAndNamedResult) {
  const Case3& c = GetParam();
  const rules::Board3 board = Board3From(c.board);
  EXPECT_EQ(rules::CheckWinner(board), c.score);
  EXPECT_EQ(rules::CheckTie(board), c.full);
  EXPECT_EQ(rules::DetectResult(board), c.outcome);
}

const Outcome P(std::string_view line) {
  return {rules::kPlayer, line};
}
const Outcome C(std::string_view line) {
  return {rules::kComputer, line};
}
const Outcome kTieOutcome{rules::kTie, std::nullopt};

// The boards with two lines pin down the order of the search. Row1 comes before Column1, yet
// Column1 comes before Row3, so the rows are not all tried ahead of the columns. Row2 and Column2
// each beat a diagonal here. A change of order changes the names expected.
INSTANTIATE_TEST_SUITE_P(
    Board3, Detection3,
    testing::Values(
        Case3{".../.../...", 0, false, std::nullopt}, Case3{"PPP/.../...", 10, false, P("Row1")},
        Case3{"..C/.C./C..", -10, false, C("Diagnol2")},
        Case3{".P./.P./.P.", 10, false, P("Column2")},  // names count from 1
        Case3{"..P/..P/..P", 10, false, P("Column3")}, Case3{"PCP/PCC/CPP", 0, true, kTieOutcome},
        Case3{"CPP/PCP/PPC", -10, true, C("Diagnol1")},  // full with a line: a win
        // Two lines at once: the earlier in the order decides.
        Case3{"PPP/P../P..", 10, false, P("Row1")},
        Case3{"P../P../PPP", 10, false, P("Column1")},  // column 0 before row 2
        Case3{"P../PPP/..P", 10, false, P("Row2")}, Case3{".CC/.C./CC.", -10, false, C("Column2")},
        Case3{"P.P/.P./P.P", 10, false, P("Diagnol1")},
        Case3{"PP./.../...", 0, false, std::nullopt},
        Case3{"PPC/.../...", 0, false, std::nullopt}));

// Diagnol2 is listed from the bottom left to the top right, so the order of the cells is fixed
// here and not just the set.
TEST(LineCells3, FollowTheTableAndKnowNoOtherName) {
  const rules::Board3 board{};
  const auto diagonal = rules::LineCells(board, "Diagnol2");
  ASSERT_EQ(diagonal.size(), 3u);
  EXPECT_EQ(diagonal[0], (rules::Cell{2, 0}));
  EXPECT_EQ(diagonal[2], (rules::Cell{0, 2}));
  // Rows of this board are numbered 1 to 3, which puts Row0 and Row4 just outside, and Row10 is a
  // name of the 5x5 board. The match is exact in case and spelling, and an unknown name gives an
  // empty list.
  for (const char* name : {"None", "Row0", "Row4", "row1", "Diagonal1", "Row10", ""})
    EXPECT_TRUE(rules::LineCells(board, name).empty()) << name;
}

struct Case5 {
  const char* board;
  std::optional<Outcome> outcome;
};

// GoogleTest finds PrintTo through the argument's type, so it has to stay in the same namespace as
// the struct.
void PrintTo(const Case5& c, std::ostream* out) {
  *out << c.board;
}

class Detection5 : public testing::TestWithParam<Case5> {};

TEST_P(Detection5, NamedResult) {
  EXPECT_EQ(rules::DetectResult(Board5From(GetParam().board)), GetParam().outcome);
}

// Four marks side by side win here, and a gap or the other side's mark breaks the run. Where both
// sides have a line, the earlier in the order wins, whoever owns it: C's Row14 beats P's Diagnol2,
// while P's Row14 beats C's Column14. The last three boards are near twins: full without a line is
// a tie, the same with one cell open is undecided, and full with a line is a win.
INSTANTIATE_TEST_SUITE_P(
    Board5, Detection5,
    testing::Values(Case5{"...../...../...../...../.....", std::nullopt},
                    Case5{"PPPP./...../...../...../.....", P("Row10")},  // indices count from 0
                    Case5{"...../....C/....C/....C/....C", C("Column24")},
                    Case5{".P.../..P../...P./....P/.....", P("Diagnol1")},
                    Case5{"...../...../PPPPP/...../.....", P("Row12")},
                    Case5{"...C./...C./...C./...C./...C.", C("Column13")},
                    Case5{"P..../.P.../..P../...P./....P", P("Diagnol2")},
                    Case5{"....C/...C./..C../.C.../C....", C("Diagnol6")},
                    Case5{"C..../C..../C..../CPPPP/.....", C("Column10")},
                    Case5{"...../C..../C..../C..../CPPPP", C("Column20")},
                    Case5{"....C/....C/....C/....C/PPPP.", P("Row14")},
                    Case5{"P..../.P.../..P../...P./CCCC.", C("Row14")},
                    Case5{"C..../.C..P/..CP./..PC./.P...", C("Diagnol2")},
                    Case5{".P.../.P.../.P.../...../.P...", std::nullopt},
                    Case5{".P.../.P.../.P.../.C.../.P...", std::nullopt},
                    Case5{"PPCCP/CCPPC/PPCCP/CCPPC/PPCCP", Outcome{rules::kTie, std::nullopt}},
                    Case5{"PPCCP/CCPPC/PPCCP/CCP.C/PPCCP", std::nullopt},
                    Case5{"PPCCP/CCPPC/PPPPC/CCPPC/PPCCP", P("Row12")}));

TEST(LineCells5, FollowTheTableAndKnowNoOtherName) {
  const rules::Board5 board{};
  const auto line = rules::LineCells(board, "Diagnol6");
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line[0], (rules::Cell{1, 3}));
  EXPECT_EQ(line[3], (rules::Cell{4, 0}));
  // Row1 and Column3 belong to the 3x3 board. Names of 5x5 rows carry two digits, the second an
  // index from 0 to 4, so Row15 is one past the end. "Row1 0" shows that a space inside a name is
  // not skipped.
  for (const char* name : {"None", "Row1", "Column3", "Diagnol9", "Row15", "Row1 0"})
    EXPECT_TRUE(rules::LineCells(board, name).empty()) << name;
}

// Every line of both boards, each alone on an otherwise empty board and drawn by hand, so
// that the table and the detection are checked against the game's own names rather than
// against themselves: the line is found by its name for either side, its cells are the ones
// drawn, and one cell short of it is no result.
struct LineCase {
  const char* name;
  const char* board;  // 'x' marks the line's cells
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name << " " << c.board;
}

// GoogleTest wants test names that are unique in their suite and made of letters, digits and
// underscores. The line's name fits; the drawing, with its dots and slashes, would not.
std::string LineTestName(const testing::TestParamInfo<LineCase>& info) {
  return info.param.name;
}

// The drawn cells, row by row.
std::vector<rules::Cell> DrawnCells(std::string_view board) {
  // The scan runs left to right and top to bottom, so the cells come out sorted by row, then
  // column, and ExpectFoundAlone relies on that when it compares them. "..x/.x./x.." gives [0,2],
  // [1,1], [2,0].
  std::vector<rules::Cell> cells;
  int row = 0;
  int column = 0;
  for (const char c : board) {
    // A slash takes up no column, so it must skip the increment below; otherwise each row after
    // the first would be shifted by one.
    if (c == '/') {
      ++row;
      column = 0;
      continue;
    }
    if (c == 'x') cells.push_back({row, column});
    ++column;
  }
  return cells;
}

template <int N>
void ExpectFoundAlone(const LineCase& line) {
  std::vector<rules::Cell> drawn = DrawnCells(line.board);
  // A winning line has three cells on the 3x3 board and four on the 5x5 one. A mistyped drawing
  // stops here, before it can be blamed on the rules.
  ASSERT_EQ(drawn.size(), static_cast<std::size_t>(N == 3 ? 3 : 4));
  const rules::Board<N> empty = rules::BlankBoard<N>();
  const auto listed = rules::LineCells(empty, line.name);
  std::vector<rules::Cell> cells(listed.begin(), listed.end());
  // The table may list a line from the bottom up, as it does the 3x3 Diagnol2, while the drawing
  // is read from the top. Sorting leaves only the question whether the cells are the same.
  const auto rowMajor = [](const rules::Cell& a, const rules::Cell& b) {
    return std::pair(a.row, a.column) < std::pair(b.row, b.column);
  };
  std::sort(cells.begin(), cells.end(), rowMajor);
  EXPECT_EQ(cells, drawn);

  for (const auto& [mark, winner] :
       {std::pair(u'P', rules::kPlayer), std::pair(u'C', rules::kComputer)}) {
    rules::Board<N> board = empty;
    for (const rules::Cell& cell : drawn) board[cell.row][cell.column] = mark;
    EXPECT_EQ(rules::DetectResult(board), (Outcome{winner, line.name})) << char(mark);
    // The score is checked for the 3x3 board only; if constexpr drops the call when this is
    // instantiated for 5x5.
    if constexpr (N == 3) {
      EXPECT_EQ(rules::CheckWinner(board), mark == u'P' ? 10 : -10);
    }
    // Takes each cell in turn out of a fresh copy of the winning board. Detection that overlooked
    // one of the line's cells would still report a win for the copy lacking it.
    for (const rules::Cell& missing : drawn) {
      rules::Board<N> shortOfIt = board;
      shortOfIt[missing.row][missing.column] = rules::kEmpty;
      EXPECT_EQ(rules::DetectResult(shortOfIt), std::nullopt)
          << char(mark) << " without [" << missing.row << "," << missing.column << "]";
    }
  }
}

class EveryLine3 : public testing::TestWithParam<LineCase> {};

TEST_P(EveryLine3, IsFoundAloneByItsName) {
  ExpectFoundAlone<3>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Board3, EveryLine3,
    testing::Values(LineCase{"Row1", "xxx/.../..."}, LineCase{"Row2", ".../xxx/..."},
                    LineCase{"Row3", ".../.../xxx"}, LineCase{"Column1", "x../x../x.."},
                    LineCase{"Column2", ".x./.x./.x."}, LineCase{"Column3", "..x/..x/..x"},
                    LineCase{"Diagnol1", "x../.x./..x"}, LineCase{"Diagnol2", "..x/.x./x.."}),
    LineTestName);

class EveryLine5 : public testing::TestWithParam<LineCase> {};

TEST_P(EveryLine5, IsFoundAloneByItsName) {
  ExpectFoundAlone<5>(GetParam());
}

// "Row1i" and "Column1i" are the first four cells of row or column i, "Row2i" and "Column2i"
// the last four.
INSTANTIATE_TEST_SUITE_P(Board5, EveryLine5,
                         testing::Values(LineCase{"Row10", "xxxx./...../...../...../....."},
                                         LineCase{"Row11", "...../xxxx./...../...../....."},
                                         LineCase{"Row12", "...../...../xxxx./...../....."},
                                         LineCase{"Row13", "...../...../...../xxxx./....."},
                                         LineCase{"Row14", "...../...../...../...../xxxx."},
                                         LineCase{"Row20", ".xxxx/...../...../...../....."},
                                         LineCase{"Row21", "...../.xxxx/...../...../....."},
                                         LineCase{"Row22", "...../...../.xxxx/...../....."},
                                         LineCase{"Row23", "...../...../...../.xxxx/....."},
                                         LineCase{"Row24", "...../...../...../...../.xxxx"},
                                         LineCase{"Column10", "x..../x..../x..../x..../....."},
                                         LineCase{"Column11", ".x.../.x.../.x.../.x.../....."},
                                         LineCase{"Column12", "..x../..x../..x../..x../....."},
                                         LineCase{"Column13", "...x./...x./...x./...x./....."},
                                         LineCase{"Column14", "....x/....x/....x/....x/....."},
                                         LineCase{"Column20", "...../x..../x..../x..../x...."},
                                         LineCase{"Column21", "...../.x.../.x.../.x.../.x..."},
                                         LineCase{"Column22", "...../..x../..x../..x../..x.."},
                                         LineCase{"Column23", "...../...x./...x./...x./...x."},
                                         LineCase{"Column24", "...../....x/....x/....x/....x"},
                                         LineCase{"Diagnol1", ".x.../..x../...x./....x/....."},
                                         LineCase{"Diagnol2", "x..../.x.../..x../...x./....."},
                                         LineCase{"Diagnol3", "...../.x.../..x../...x./....x"},
                                         LineCase{"Diagnol4", "...../x..../.x.../..x../...x."},
                                         LineCase{"Diagnol5", "...x./..x../.x.../x..../....."},
                                         LineCase{"Diagnol6", "...../...x./..x../.x.../x...."},
                                         LineCase{"Diagnol7", "....x/...x./..x../.x.../....."},
                                         LineCase{"Diagnol8", "...../....x/...x./..x../.x..."}),
                         LineTestName);

// The step between the first two cells must repeat down to the fourth. Diagnol6, for example, goes
// from [1,3] to [4,0], one row down and one column left each time.
TEST(Lines5, EveryTableLineIsFourAdjacentCellsInAStraightLine) {
  for (const auto& line : rules::kLines5) {
    const int dr = line.cells[1].row - line.cells[0].row;
    const int dc = line.cells[1].column - line.cells[0].column;
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(line.cells[i].row - line.cells[i - 1].row, dr) << line.name;
      EXPECT_EQ(line.cells[i].column - line.cells[i - 1].column, dc) << line.name;
    }
  }
}

}  // namespace
