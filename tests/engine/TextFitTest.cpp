#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TextFit.h"
#include "support/TextWidth.h"

namespace {

using engine::ShortenToWidth;
using engine::WrapToWidth;
using testing_support::TenPerCharacter;

struct FitCase {
  const char* name;
  const char* text;
  int room;
  const char* shown;
};

void PrintTo(const FitCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Shorten : public testing::TestWithParam<FitCase> {};

TEST_P(Shorten, KeepsWhatFitsAndEndsTheRestWithAnEllipsis) {
  const FitCase fit = GetParam();
  const std::string shown = ShortenToWidth(fit.text, fit.room, TenPerCharacter);
  EXPECT_EQ(shown, fit.shown);
  EXPECT_LE(TenPerCharacter(shown), fit.room);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Shorten,
    testing::Values(FitCase{"Fits", "Tickrow", 70, "Tickrow"},
                    FitCase{"OnePixelShort", "Tickrow", 69, "Tickr…"},
                    FitCase{"CutBetweenCharacters", "Renée Müller", 60, "Renée…"},
                    FitCase{"NoSpaceBeforeTheEllipsis", "Ann and Bob", 50, "Ann…"},
                    FitCase{"TwoByteCharacters", "ééé", 20, "é…"},
                    FitCase{"OnlyTheEllipsis", "Tickrow", 10, "…"},
                    FitCase{"NothingFits", "Tickrow", 9, ""}, FitCase{"Empty", "", 0, ""}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

struct WrapCase {
  const char* name;
  const char* text;
  int room;
  std::vector<std::string> lines;
};

void PrintTo(const WrapCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksAtSpacesAndCutsOnlyWordsTooLongForALine) {
  const WrapCase wrap = GetParam();
  const std::vector<std::string> lines = WrapToWidth(wrap.text, wrap.room, TenPerCharacter);
  EXPECT_THAT(lines, testing::ElementsAreArray(wrap.lines));
  // Only a line of one character may be wider than the room.
  for (const std::string& line : lines) {
    if (TenPerCharacter(line) > 10) {
      EXPECT_LE(TenPerCharacter(line), wrap.room) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, Wrap,
    testing::Values(
        WrapCase{"OneLine", "Got it", 60, {"Got it"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits",
                 "We keep no data at all",
                 120,
                 {"We keep no", "data at all"}},
        WrapCase{"LineBreaksStay", "One\n\nTwo", 100, {"One", "", "Two"}},
        WrapCase{"SpacesInARowAreOne", "a  b", 100, {"a b"}},
        WrapCase{
            "LongWordCutBetweenCharacters", "Müllerstraße ok", 50, {"Mülle", "rstra", "ße ok"}},
        WrapCase{"AtLeastOneCharacterALine", "ab", 5, {"a", "b"}}, WrapCase{"Empty", "", 50, {""}}),
    [](const testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

}  // namespace
