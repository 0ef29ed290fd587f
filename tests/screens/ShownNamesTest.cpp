// The names the game screens show for the two sides, in the header and on the result card: the
// stored ones, a side's default for a name left empty, and always the whole " Won !".

#include <string>

#include "engine/TextFit.h"
#include "support/TestPlayer.h"
#include "support/TextWidth.h"

namespace {

using namespace testing_support;
using namespace screens::layout;

struct NamesCase {
  const char* name;
  int n;              // the board's size
  bool singlePlayer;  // as stored; four in a row is two people whatever it says
  const char* first;  // the stored names
  const char* second;
  Cells presses;  // each followed by the computer's pause, the computer taking the first free cell
  const char* header[2];
  const char* result;
};

void PrintTo(const NamesCase& c, std::ostream* out) {
  *out << c.name;
}

class ShownNames : public GameScreenTest, public testing::WithParamInterface<NamesCase> {};

TEST_P(ShownNames, AreTheStoredOnesOrTheSidesDefaultsAndTheStoredStayAsTyped) {
  const NamesCase& c = GetParam();
  Options().singlePlayer = c.singlePlayer;
  Options()._3Grid = c.n == 3;
  Options().firstPlayerName = c.first;
  Options().secondPlayerName = c.second;
  game().SetRandom([](int lo, int) { return lo; });
  Open(c.n == 3 ? kGameView : kGameView4);
  EXPECT_EQ(Text("PlayerText"), c.header[0]);
  EXPECT_EQ(Text("ComputerText"), c.header[1]);

  for (const auto& [row, column] : c.presses) {
    PressCell(c.n, row, column);
    game().Advance(200);
  }
  EXPECT_EQ(Text("WinnerText"), c.result);
  EXPECT_EQ(Options().firstPlayerName, c.first);
  EXPECT_EQ(Options().secondPlayerName, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ShownNames,
    testing::Values(NamesCase{"AgainstTheComputerBothEmpty",
                              3,
                              true,
                              "",
                              "",
                              {{1, 0}, {2, 2}, {2, 1}},  // the computer takes the top row
                              {"Player", "Computer"},
                              "Computer Won !"},
                    NamesCase{"TwoPlayersFirstEmpty",
                              3,
                              false,
                              "",
                              "Bob",
                              Alternating("PPP/CC./..."),
                              {"Player", "Bob"},
                              "Player Won !"},
                    NamesCase{"TwoPlayersSecondEmpty",
                              3,
                              false,
                              "Ann",
                              "",
                              Alternating("PP./CCC/..P"),
                              {"Ann", "Player 2"},
                              "Player 2 Won !"},
                    NamesCase{"FourInARowBothEmpty",
                              5,
                              true,
                              "",
                              "",
                              Alternating("PP.P./CCCC./P..../...../....."),
                              {"Player", "Player 2"},
                              "Player 2 Won !"},
                    NamesCase{"BothNamed",
                              5,
                              false,
                              "Ann",
                              "Bob",
                              Alternating("PPPP./CCC../...../...../....."),
                              {"Ann", "Bob"},
                              "Ann Won !"}),
    [](const auto& test) { return std::string(test.param.name); });

// A name as wide as the field takes: the result card shortens the name and keeps the whole
// " Won !" after the ellipsis, in a font far wider than the card's own.
TEST_F(GameScreenTest, AWinnersLongNameIsShortenedBeforeTheWholeWon) {
  Options().singlePlayer = false;
  Options().firstPlayerName = "WWWWWWWWWWWW";
  Open(kGameView);
  PressCells(3, kTopRowWin);
  const engine::TextLabel& result = Get("WinnerText").GetText();
  ASSERT_EQ(result.text, "WWWWWWWWWWWW Won !");
  const auto fortyPerCharacter = [](std::string_view text) { return 4 * TenPerCharacter(text); };
  const int room = static_cast<int>(Get("WinnerText").Size().x);
  const std::string shown =
      engine::ShortenToWidth(result.text, room, fortyPerCharacter, result.keptTail);
  EXPECT_EQ(shown, "WWWWWWW… Won !");
}

}  // namespace
