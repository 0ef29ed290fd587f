// Reading UTF-8 a character at a time and finding the characters a player sees: the grapheme
// clusters that names are counted, cut and deleted by.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Utf8.h"

namespace {

namespace utf8 = engine::utf8;

struct DecodeCase {
  const char* name;
  // Built from a literal that ends at its first zero byte, so a row cannot hold one.
  std::string bytes;
  char32_t code;
  // How many bytes the reader moves on by, for bad input as well.
  std::size_t length;
  bool valid;
};

void PrintTo(const DecodeCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReadsOneCharacterOrTheLongestBadStartAsOneReplacement) {
  const DecodeCase& c = GetParam();
  const utf8::Character read = utf8::Decode(c.bytes, 0);
  EXPECT_EQ(read.code, c.code);
  EXPECT_EQ(read.length, c.length);
  EXPECT_EQ(read.valid, c.valid);
  // In the bad rows the fault is in the first character, so its offset is 0; a good row holds
  // nothing else that could be bad.
  EXPECT_EQ(utf8::FirstInvalid(c.bytes), c.valid ? std::string::npos : 0);
  // Only good bytes can make the round trip: a replacement would be written as its own three
  // bytes, not as the bytes that were read.
  if (c.valid) {
    std::string written;
    utf8::Append(written, c.code);
    EXPECT_EQ(written, c.bytes);
  }
}

// A bad start is as long as the bytes that could still have begun a character. E2 80 could, so it
// counts as 2. After ED the byte A0 cannot follow, so ED stands alone with length 1. In F0 9F 91 !
// three bytes are taken and the "!" is left to be read next.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Decode,
    testing::Values(DecodeCase{"Ascii", "A", U'A', 1, true},
                    DecodeCase{"TwoBytes", "\xC3\xA9", U'\u00E9', 2, true},
                    DecodeCase{"ThreeBytes", "\xE2\x80\xA6", U'…', 3, true},
                    DecodeCase{"FourBytes", "\xF0\x9F\x91\x8D", U'\U0001F44D', 4, true},
                    DecodeCase{"Highest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
                    DecodeCase{"LoneContinuation", "\x80", utf8::kReplacement, 1, false},
                    DecodeCase{"NoLeadAtAll", "\xFF", utf8::kReplacement, 1, false},
                    DecodeCase{"OverlongTwoBytes", "\xC0\x80", utf8::kReplacement, 1, false},
                    DecodeCase{"OverlongThreeBytes", "\xE0\x80\x80", utf8::kReplacement, 1, false},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", utf8::kReplacement, 1, false},
                    DecodeCase{"AboveTheLast", "\xF4\x90\x80\x80", utf8::kReplacement, 1, false},
                    DecodeCase{"CutOff", "\xE2\x80", utf8::kReplacement, 2, false},
                    DecodeCase{"BrokenAfterTwo", "\xF0\x9F\x91!", utf8::kReplacement, 3, false}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

// A sequence that the end of the text cuts off is reported at its lead byte, here offset 2, not at
// the end.
TEST(Utf8, FirstInvalidFindsTheFirstBadByteAfterGoodText) {
  EXPECT_EQ(utf8::FirstInvalid(""), std::string::npos);
  EXPECT_EQ(utf8::FirstInvalid("Zoë 👍🏽"), std::string::npos);
  EXPECT_EQ(utf8::FirstInvalid("Zo\xC3"), 2u);
  EXPECT_EQ(utf8::FirstInvalid("ab\xED\xBF\xBF"), 2u);
}

// The first surrogate and the first value past U+10FFFF each come out as U+FFFD, which is EF BF BD
// in UTF-8.
TEST(Utf8, AppendWritesNoSurrogateOrValueBeyondUnicode) {
  std::string out;
  utf8::Append(out, 0xD800);
  utf8::Append(out, 0x110000);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CharacterStartsAreFoundFromInsideACharacter) {
  // The literal is split because a hex escape takes in every hex digit after it: "\xA6b" would be
  // read as one escape.
  const std::string text =
      "a\xE2\x80\xA6"
      "b";  // a…b
  // Indexed by the offset asked for: 1 to 3 lie in the ellipsis and give 1, 5 is the end of the
  // text, and 6, past the end, falls back to 5.
  const std::vector<std::size_t> starts = {0, 1, 1, 1, 4, 5, 5};
  for (std::size_t at = 0; at < starts.size(); ++at)
    EXPECT_EQ(utf8::CharacterStartAtOrBefore(text, at), starts[at]) << at;
  EXPECT_EQ(utf8::CharacterStartAtOrBefore("a\x80\x80", 2), 2u);  // a bad byte is its own
  // The second argument counts characters from the end: none gives the text's size, and more than
  // the three there are gives 0.
  EXPECT_EQ(utf8::StartOfLastCharacters(text, 0), 5u);
  EXPECT_EQ(utf8::StartOfLastCharacters(text, 1), 4u);
  EXPECT_EQ(utf8::StartOfLastCharacters(text, 2), 1u);
  EXPECT_EQ(utf8::StartOfLastCharacters(text, 9), 0u);
}

struct PropertyCase {
  const char* name;
  char32_t c;
  utf8::LineBreak lineBreak;
  utf8::Direction direction;
  const char* script;
};

void PrintTo(const PropertyCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Properties : public testing::TestWithParam<PropertyCase> {};

TEST_P(Properties, TellHowACharacterBreaksALineWhichWayItIsWrittenAndItsScript) {
  EXPECT_EQ(utf8::LineBreakOf(GetParam().c), GetParam().lineBreak);
  EXPECT_EQ(utf8::DirectionOf(GetParam().c), GetParam().direction);
  EXPECT_EQ(utf8::ScriptOf(GetParam().c), GetParam().script);
}

using utf8::Direction;
using utf8::LineBreak;

// The three properties are independent: the Arabic-Indic digit has the Arabic script but the
// direction of a digit, and "!" is closing punctuation though it closes no bracket.
INSTANTIATE_TEST_SUITE_P(
    Characters, Properties,
    testing::Values(
        PropertyCase{"Devanagari", U'\u0915', LineBreak::Other, Direction::LeftToRight, "Deva"},
        PropertyCase{"CombiningMark", U'\u0301', LineBreak::Other, Direction::Neutral, "Zinh"},
        PropertyCase{"Latin", U'A', LineBreak::Other, Direction::LeftToRight, ""},
        PropertyCase{"Space", U' ', LineBreak::Other, Direction::Neutral, "Zyyy"},
        PropertyCase{"Ideograph", U'\u65E5', LineBreak::Ideograph, Direction::LeftToRight, ""},
        PropertyCase{"Hiragana", U'\u306E', LineBreak::Ideograph, Direction::LeftToRight, ""},
        PropertyCase{"SmallKana", U'\u3041', LineBreak::Ideograph, Direction::LeftToRight, ""},
        PropertyCase{"HangulSyllable", U'\uD55C', LineBreak::Ideograph, Direction::LeftToRight,
                     "Hang"},
        PropertyCase{"IdeographicFullStop", U'\u3002', LineBreak::Closing, Direction::Neutral,
                     "Zyyy"},
        PropertyCase{"ClosingBracket", U'\u300D', LineBreak::Closing, Direction::Neutral, "Zyyy"},
        PropertyCase{"ExclamationMark", U'!', LineBreak::Closing, Direction::Neutral, "Zyyy"},
        PropertyCase{"OpeningBracket", U'\u300C', LineBreak::Opening, Direction::Neutral, "Zyyy"},
        PropertyCase{"Hebrew", U'\u05E9', LineBreak::Other, Direction::RightToLeft, "Hebr"},
        PropertyCase{"Arabic", U'\u0627', LineBreak::Other, Direction::RightToLeft, "Arab"},
        PropertyCase{"Digit", U'7', LineBreak::Other, Direction::Digit, "Zyyy"},
        PropertyCase{"ArabicIndicDigit", U'\u0663', LineBreak::Other, Direction::Digit, "Arab"}),
    [](const testing::TestParamInfo<PropertyCase>& param) {
      // GoogleTest wants these names unique within a suite and made of letters, digits and
      // underscores.
      return std::string(param.param.name);
    });

struct ClusterCase {
  const char* name;
  std::string text;
  std::vector<std::string> clusters;
};

void PrintTo(const ClusterCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Clusters : public testing::TestWithParam<ClusterCase> {};

TEST_P(Clusters, AreWhatAPlayerSeesAsOneCharacter) {
  const ClusterCase& c = GetParam();
  const std::vector<std::size_t> boundaries = utf8::ClusterBoundaries(c.text);
  std::vector<std::string> found;
  // The boundaries include the end of the text, so each neighbouring pair bounds one cluster.
  // Writing i + 1 on the left keeps an empty list from wrapping the unsigned size below zero.
  for (std::size_t i = 0; i + 1 < boundaries.size(); ++i)
    found.push_back(c.text.substr(boundaries[i], boundaries[i + 1] - boundaries[i]));
  EXPECT_THAT(found, testing::ElementsAreArray(c.clusters));
  EXPECT_EQ(utf8::CountClusters(c.text), c.clusters.size());
  // back() must not be called on an empty list, so an empty text expects 0. For "Ann" this is 3 -
  // 1 = 2.
  const std::size_t last = c.clusters.empty() ? 0 : c.text.size() - c.clusters.back().size();
  EXPECT_EQ(utf8::LastClusterStart(c.text), last);
  // A cut anywhere falls back to the start of the cluster it is in.
  for (std::size_t i = 0; i + 1 < boundaries.size(); ++i)
    for (std::size_t at = boundaries[i]; at < boundaries[i + 1]; ++at)
      EXPECT_EQ(utf8::ClusterStartAtOrBefore(c.text, at), boundaries[i]) << at;
  // The end lies in no cluster, so it is not moved back to the start of the last one.
  EXPECT_EQ(utf8::ClusterStartAtOrBefore(c.text, c.text.size()), c.text.size());
}

// Flag letters pair from the left, so a third one stands alone. A zero-width joiner stays with the
// letter before it, but links an emoji after it only when an emoji came before.
INSTANTIATE_TEST_SUITE_P(
    Texts, Clusters,
    testing::Values(
        ClusterCase{"Empty", "", {}}, ClusterCase{"Ascii", "Ann", {"A", "n", "n"}},
        ClusterCase{"AccentInOneCodePoint", "Ren\u00E9e", {"R", "e", "n", "\u00E9", "e"}},
        ClusterCase{"AccentAsASecondCodePoint", "Rene\u0301e", {"R", "e", "n", "e\u0301", "e"}},
        ClusterCase{"TwoMarksOnOneLetter", "a\u0323\u0302b", {"a\u0323\u0302", "b"}},
        ClusterCase{"SkinTone", "👍🏽!", {"👍🏽", "!"}},
        ClusterCase{"FamilyJoinedByZeroWidthJoiners", "👨\u200D👩\u200D👧x", {"👨\u200D👩\u200D👧", "x"}},
        ClusterCase{"AJoinerBeforeNoEmojiJoinsNothingAfter", "a\u200D👍", {"a\u200D", "👍"}},
        ClusterCase{"Flags", "🇫🇷🇩🇪", {"🇫🇷", "🇩🇪"}},
        ClusterCase{"HalfAFlagLeftOver", "🇫🇷🇩", {"🇫🇷", "🇩"}},
        ClusterCase{"HangulSyllables", "한글", {"한", "글"}},
        ClusterCase{
            "HangulFromItsJamo", "\u1112\u1161\u11AB\u1100", {"\u1112\u1161\u11AB", "\u1100"}},
        ClusterCase{"DevanagariVowelSigns", "नमस्ते", {"न", "म", "स्ते"}},
        ClusterCase{"DevanagariConjunct", "क्षि", {"क्षि"}},
        ClusterCase{"ViramaWithANukta", "क़्ष", {"क़्ष"}},
        ClusterCase{"LineBreakPair", "a\r\nb", {"a", "\r\n", "b"}},
        ClusterCase{"NoMarkJoinsAControl", "\n\u0301", {"\n", "\u0301"}},
        ClusterCase{"BadBytesEachAlone",
                    "a\xFF\xC3"
                    "b",
                    {"a", "\xFF", "\xC3", "b"}}),
    [](const testing::TestParamInfo<ClusterCase>& param) { return std::string(param.param.name); });

// The breaker remembers what it was given, so the order of calls matters and a new text needs a
// new breaker. The third flag letter starts a cluster only because the two before it already made
// a pair.
TEST(Clusters, ABreakerTakesATextAsItIsTyped) {
  utf8::ClusterBreaker breaker;
  std::vector<bool> starts;
  for (char32_t c : std::u32string(U"e\u0301\U0001F1EB\U0001F1F7\U0001F1E9"))
    starts.push_back(breaker.StartsCluster(c));
  EXPECT_THAT(starts, testing::ElementsAre(true, false, true, false, true));
}

// Unicode's own test of the cluster boundaries, read from the system's Unicode data: every
// line is a text with ÷ where a cluster starts and × where it goes on.
TEST(Clusters, MatchUnicodesBreakTest) {
  // The macro has to be a string literal, since it is joined to the path at compile time.
  std::ifstream file(TICKROW_UNICODE_DATA "/auxiliary/GraphemeBreakTest.txt");
  ASSERT_TRUE(file) << "Unicode's test file is missing (Debian's unicode-data)";
  int cases = 0;
  for (std::string line; std::getline(file, line);) {
    // Without a "#", find gives npos and substr keeps the whole line; a line that is all comment
    // becomes empty and is skipped.
    line = line.substr(0, line.find('#'));
    if (line.empty()) continue;
    std::istringstream parts(line);
    std::string text;
    std::vector<std::size_t> wanted;
    for (std::string part; parts >> part;) {
      if (part == "\u00F7") {
        // The offset is in bytes of the text so far. "÷ 0061 × 0308 ÷" gives 0 and 3, as the last
        // mark records the end, just as ClusterBoundaries does.
        wanted.push_back(text.size());
      } else if (part != "\u00D7") {
        // What is neither mark is taken as a hexadecimal code point; stoul throws on anything
        // else.
        utf8::Append(text, static_cast<char32_t>(std::stoul(part, nullptr, 16)));
      }
    }
    EXPECT_EQ(utf8::ClusterBoundaries(text), wanted) << line;
    ++cases;
  }
  // A file without a single case would otherwise pass.
  EXPECT_GT(cases, 0);
}

}  // namespace
