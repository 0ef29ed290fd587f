// The tally under the names on both boards: a rematch counts the game just played under its
// result, and under no other.

#include <map>
#include <string>

#include "support/TestPlayer.h"

namespace {

using namespace testing_support;
using namespace screens::layout;

struct TallyCase {
  const char* name;
  int n;              // the board's size
  const char* board;  // the finished board, rows separated by '/'; the first side opens
  const char* counted;
};

void PrintTo(const TallyCase& c, std::ostream* out) {
  *out << c.name << " " << c.board;
}

class Tally : public GameScreenTest, public testing::WithParamInterface<TallyCase> {};

TEST_P(Tally, ARematchCountsTheResultUnderItsOwnHeadingOnly) {
  const TallyCase& c = GetParam();
  Options().singlePlayer = false;
  Options()._3Grid = c.n == 3;
  Open(c.n == 3 ? kGameView : kGameView4);
  // Each heading starts from a count of its own, so a result counted under another shows.
  const std::map<std::string, int> before = {{"WinsText", 2}, {"LosesText", 5}, {"DrawsText", 7}};
  for (const auto& [label, count] : before) Get(label).GetText().text = std::to_string(count);

  PressCells(c.n, Alternating(c.board));
  game().Press("RematchButton");
  for (const auto& [label, count] : before)
    EXPECT_EQ(Text(label), std::to_string(label == c.counted ? count + 1 : count)) << label;
}

INSTANTIATE_TEST_SUITE_P(
    Results, Tally,
    testing::Values(TallyCase{"Win3", 3, "PPP/CC./...", "WinsText"},
                    TallyCase{"Loss3", 3, "PP./CCC/..P", "LosesText"},
                    TallyCase{"Draw3", 3, "PCP/PCC/CPP", "DrawsText"},
                    TallyCase{"Win5", 5, "PPPP./CCC../...../...../.....", "WinsText"},
                    TallyCase{"Loss5", 5, "PP.P./CCCC./P..../...../.....", "LosesText"},
                    TallyCase{"Draw5", 5, "PPCCP/CCPPC/PPCCP/CCPPC/PPCCP", "DrawsText"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
