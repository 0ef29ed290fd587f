/*
 * Checks how a text is shortened at its end or its start and how it is broken into lines, with
 * made-up measures instead of a font, so that the expected strings can be worked out by hand. All
 * but one of the tests run from tables: a row gives a text, a room and the result wanted. Results
 * under the per-character measure are measured again, to see that they keep to the room. The
 * measure that counts code points shows that characters made of several stay whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TextFit.h"
#include "engine/Utf8.h"
#include "support/TextWidth.h"

namespace {

using engine::ShortenStartToWidth;
using engine::ShortenToWidth;
using engine::WrapToWidth;
using testing_support::TenPerCharacter;

struct FitCase {
  const char* name;
  const char* text;
  int room;
  const char* shown;
  // Bytes to keep at the end. 4 falls inside the 8 bytes of a thumb with its skin tone, so all 8
  // stay. With 6 for " Won !" in a room of 120, the end takes 60 and the ellipsis 10, which leaves
  // five letters of the name. An end that does not fit beside an ellipsis is given up, and the
  // text is shortened plainly.
  std::size_t keptTail = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the row's raw
// bytes.
void PrintTo(const FitCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Shorten : public testing::TestWithParam<FitCase> {};

TEST_P(Shorten, KeepsWhatFitsAndEndsTheRestWithAnEllipsis) {
  const FitCase fit = GetParam();
  const std::string shown = ShortenToWidth(fit.text, fit.room, TenPerCharacter, fit.keptTail);
  EXPECT_EQ(shown, fit.shown);
  EXPECT_LE(TenPerCharacter(shown), fit.room);
}

// "Tickrow" measures 70. At 69 the ellipsis takes 10 and 59 is left, enough for five letters. "Ann
// and Bob" in 50 has room for "Ann " before the ellipsis, but the space is dropped and the result
// is only 40 wide.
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

// A line whose label keeps its end: a result's " Won !" stays whole after any name.
INSTANTIATE_TEST_SUITE_P(
    KeptEnds, Shorten,
    testing::Values(
        FitCase{"ShortensTheNameBeforeTheEnd", "WWWWWWWWWWWW Won !", 120, "WWWWW… Won !", 6},
        FitCase{"NoSpaceBeforeTheEllipsis", "Ann and Bob Won !", 100, "Ann… Won !", 6},
        FitCase{"FitsWhole", "Ann Won !", 90, "Ann Won !", 6},
        FitCase{"TheEndGrowsToTheWholeCharacterItCutsInto", "abc👍🏽", 30, "a…👍🏽", 4},
        FitCase{"TheWholeLineWhenNotEvenTheEndFits", "Alexandra Won !", 60, "Alexa…", 6},
        FitCase{"AnEndLongerThanTheText", "Tickrow", 60, "Tickr…", 99}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

class ShortenTheStart : public testing::TestWithParam<FitCase> {};

TEST_P(ShortenTheStart, KeepsTheEndThatFitsAfterAnEllipsis) {
  const FitCase fit = GetParam();
  const std::string shown = ShortenStartToWidth(fit.text, fit.room, TenPerCharacter);
  EXPECT_EQ(shown, fit.shown);
  EXPECT_LE(TenPerCharacter(shown), fit.room);
}

// Twelve letters in 90: the ellipsis takes 10, so the last eight stay. In 50, " Bob" would fit
// after the ellipsis, but its space is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShortenTheStart,
    testing::Values(FitCase{"Fits", "Tickrow", 70, "Tickrow"},
                    FitCase{"TheEndBeingTyped", "WWWWWWWWWWWW", 90, "…WWWWWWWW"},
                    FitCase{"NoSpaceAfterTheEllipsis", "Ann and Bob", 50, "…Bob"},
                    FitCase{"OnlyTheEllipsis", "Tickrow", 10, "…"},
                    FitCase{"NothingFits", "Tickrow", 9, ""}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

// A measure that sets every code point apart, as a font draws a sequence it cannot join: half
// of an emoji sequence or an accented letter is narrower than the whole, so a cut inside one
// would fit where the whole character does not.
int TenPerCodePoint(std::string_view text) {
  int codePoints = 0;
  // The loop ends because a bad byte, too, has a length of at least one.
  for (std::size_t at = 0; at < text.size(); at += engine::utf8::Decode(text, at).length)
    ++codePoints;
  return 10 * codePoints;
}

struct ClusterCase {
  const char* name;
  const char* text;
  int room;
  const char* end;    // shortened at the end
  const char* start;  // shortened at the start
};

void PrintTo(const ClusterCase& printed, std::ostream* out) {
  *out << printed.name;
}

class NoCharacterSplit : public testing::TestWithParam<ClusterCase> {};

TEST_P(NoCharacterSplit, WhenEitherEndIsShortened) {
  const ClusterCase& c = GetParam();
  EXPECT_EQ(ShortenToWidth(c.text, c.room, TenPerCodePoint), c.end);
  EXPECT_EQ(ShortenStartToWidth(c.text, c.room, TenPerCodePoint), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NoCharacterSplit,
    testing::Values(ClusterCase{"AccentAsASecondCodePoint", "Rene\u0301e", 50, "Ren…",
                                "…ne\u0301e"},
                    ClusterCase{"SkinTone", "Zoë👍🏽x", 50, "Zoë…", "…ë👍🏽x"},
                    ClusterCase{"ToneAtTheStart", "x👍🏽yz", 40, "x👍🏽…", "…yz"},
                    ClusterCase{"Family", "👨\u200D👩\u200D👧x", 50, "…", "…x"},
                    ClusterCase{"Flags", "🇫🇷🇫🇷x", 40, "🇫🇷…", "…🇫🇷x"},
                    ClusterCase{"Hangul", "\u1112\u1161\u11AB\u1100\u1173\u11AF", 50,
                                "\u1112\u1161\u11AB…", "…\u1100\u1173\u11AF"},
                    ClusterCase{"DevanagariConjunct", "नमस्ते", 50, "नम…", "…स्ते"}),
    [](const testing::TestParamInfo<ClusterCase>& param) { return std::string(param.param.name); });

// Each thumb with its tone is 20 wide, so a room of 30 could hold one and a half; the half must
// not be used.
TEST(Wrap, CutsALongWordOnlyBetweenCharacters) {
  EXPECT_THAT(WrapToWidth("👍🏽👍🏽👍🏽", 30, TenPerCodePoint),
              testing::ElementsAre("👍🏽", "👍🏽", "👍🏽"));
}

struct WrapCase {
  const char* name;
  const char* text;
  int room;
  // An empty text is expected to give one empty line, not an empty list.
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
    // Ten is one character in this measure. "ab" in a room of 5 gives two lines of 10, which the
    // check has to let through.
    if (TenPerCharacter(line) > 10) {
      EXPECT_LE(TenPerCharacter(line), wrap.room) << line;
    }
  }
}

// "It's a Tie" fits 100 exactly, but "!" would then start the next line, so the break moves back
// before "Tie". The rest of a cut word shares its line with the next word, as in "ße ok".
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, Wrap,
    testing::Values(
        WrapCase{"OneLine", "Got it", 60, {"Got it"}},
        // An address breaks after a separator, never inside a name, and a run of them stays.
        WrapCase{"AnAddressBreaksBetweenItsNames",
                 "file:///usr/share/doc/privacy-policy.html",
                 250,
                 {"file:///usr/share/doc/", "privacy-policy.html"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits",
                 "We keep no data at all",
                 120,
                 {"We keep no", "data at all"}},
        WrapCase{"LineBreaksStay", "One\n\nTwo", 100, {"One", "", "Two"}},
        WrapCase{"SpacesInARowAreOne", "a  b", 100, {"a b"}},
        WrapCase{
            "LongWordCutBetweenCharacters", "Müllerstraße ok", 50, {"Mülle", "rstra", "ße ok"}},
        WrapCase{"AtLeastOneCharacterALine", "ab", 5, {"a", "b"}}, WrapCase{"Empty", "", 50, {""}},
        // Where no space parts the words: between ideographs, kana and Hangul syllables, but no
        // line starts with closing punctuation or ends with opening punctuation.
        WrapCase{"BetweenIdeographs", "日本語のテキスト", 30, {"日本語", "のテキ", "スト"}},
        WrapCase{
            "NoLineStartsWithClosingPunctuation", "こんにちは。世界", 50, {"こんにち", "は。世界"}},
        WrapCase{"NoLineEndsWithOpeningPunctuation", "「はい」です", 30, {"「は", "い」で", "す"}},
        WrapCase{"HangulSyllablesAndSpaces", "안녕하세요 세계", 30, {"안녕하", "세요", "세계"}},
        WrapCase{"LatinBeforeAnIdeograph", "Tickrow日本", 80, {"Tickrow日", "本"}},
        WrapCase{
            "ASpaceBeforeClosingPunctuationIsNoBreak", "It's a Tie !", 100, {"It's a", "Tie !"}}),
    [](const testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

}  // namespace
