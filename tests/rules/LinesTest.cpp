#include <gtest/gtest.h>

#include "rules/Board.h"
#include "rules/Lines.h"
#include "support/BoardText.h"

namespace {

using rules::Outcome;
using testing_support::Board3From;
using testing_support::Board5From;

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

TEST(LineCells3, FollowTheTableAndKnowNoOtherName) {
  const rules::Board3 board{};
  const auto diagonal = rules::LineCells(board, "Diagnol2");
  ASSERT_EQ(diagonal.size(), 3u);
  EXPECT_EQ(diagonal[0], (rules::Cell{2, 0}));
  EXPECT_EQ(diagonal[2], (rules::Cell{0, 2}));
  for (const char* name : {"None", "Row0", "Row4", "row1", "Diagonal1", "Row10", ""})
    EXPECT_TRUE(rules::LineCells(board, name).empty()) << name;
}

struct Case5 {
  const char* board;
  std::optional<Outcome> outcome;
};

void PrintTo(const Case5& c, std::ostream* out) {
  *out << c.board;
}

class Detection5 : public testing::TestWithParam<Case5> {};

TEST_P(Detection5, NamedResult) {
  EXPECT_EQ(rules::DetectResult(Board5From(GetParam().board)), GetParam().outcome);
}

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
  for (const char* name : {"None", "Row1", "Column3", "Diagnol9", "Row15", "Row1 0"})
    EXPECT_TRUE(rules::LineCells(board, name).empty()) << name;
}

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
