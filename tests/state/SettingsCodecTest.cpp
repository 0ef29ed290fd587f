/*
 * Holds the settings codec to exact bytes in both directions. Two tests spell out whole files in
 * hex; the parameterised suites then set the writer and the reader against files built by the
 * settings_bytes helpers. Cases for both settings classes share one table as a variant, and
 * std::visit with the DecodeAs overloads picks the decoder that fits. The suites differ in what a
 * case gives: a record and its file, a string length, a record alone, or a foreign file and the
 * form it takes when written again.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "SettingsBytes.h"
#include "state/SettingsCodec.h"

namespace state {
// Readable failure output for the records.
void PrintTo(const GameSetting& s, std::ostream* out) {
  *out << "GameSetting{" << (s.difficulty ? "\"" + *s.difficulty + "\"" : "null") << "}";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so this has to stand in the record's own
// namespace, state, and not in the anonymous one below.
void PrintTo(const OptionsSetting& s, std::ostream* out) {
  const auto name = [](const std::optional<std::string>& n) {
    // A name of 20 bytes prints whole and one of 21 is cut and ends in dots, which keeps a
    // 16384-byte name from flooding the output. A missing name prints as null without quotes, an
    // empty one as a pair of quotes.
    return n ? "\"" + n->substr(0, 20) + (n->size() > 20 ? "...\"" : "\"") : std::string("null");
  };
  *out << "OptionsSetting{" << s.singlePlayer << s._3Grid << s.sound << ", "
       << name(s.firstPlayerName) << ", " << name(s.secondPlayerName) << ", " << s.privacyPolicy
       << "}";
}
}  // namespace state

namespace {

using namespace settings_bytes;
using state::GameSetting;
using state::OptionsSetting;

using Record = std::variant<GameSetting, OptionsSetting>;

// The first parameter only selects the overload by its type; its value is ignored. Inside a
// std::visit lambda the record's type is fixed, so the result holds the same type and can be
// compared with it.
engine::Expected<GameSetting> DecodeAs(const GameSetting&, const Bytes& bytes) {
  return state::DecodeGameSetting(bytes);
}
engine::Expected<OptionsSetting> DecodeAs(const OptionsSetting&, const Bytes& bytes) {
  return state::DecodeOptionsSetting(bytes);
}

// The same values as ExampleOptionsValues() in settings_bytes. OptionsFileIsExactlyTheseBytes
// checks both against one byte string, so they have to change together.
const OptionsSetting kExampleOptions{true, true, true, "Player", "Computer", true};

TEST(WorkedExample, GameSettingFileIsExactlyTheseBytes) {
  // Numbers take four bytes, lowest first: 02000000 is 2 and FFFFFFFF is -1. The single byte
  // before each text is its length, such as 0B for the 11 letters of GameSetting. The string's id
  // is 3 because 1 is the class and 2 the library.
  const Bytes expected = Hex("00 01000000 FFFFFFFF 01000000 00000000") +  // header
                         Hex("0C 02000000 07") + Text("Tickrow") +        // library
                         Hex("05 01000000 0B") + Text("GameSetting") + Hex("01000000") + Hex("0A") +
                         Text("difficulty") + Hex("01 02000000") +       // class
                         Hex("06 03000000 0C") + Text("MediumButton") +  // value
                         Hex("0B");
  const GameSetting setting{"MediumButton"};
  EXPECT_EQ(state::Encode(setting), expected);
  // The reader gets the handwritten bytes, not the writer's output, so a mistake shared by both
  // cannot cancel out.
  const auto read = state::DecodeGameSetting(expected);
  ASSERT_TRUE(read) << read.GetError().message;
  EXPECT_EQ(*read, setting);
}

TEST(WorkedExample, OptionsFileIsExactlyTheseBytes) {
  // The six type bytes follow the order of the names: 00 for a flag, 01 for a string. Each of the
  // four flags then has one more 01 byte, while the strings have none. The values keep that order
  // too, with ids 3 and 4 for the two names.
  const Bytes expected =
      Hex("00 01000000 FFFFFFFF 01000000 00000000") + Hex("0C 02000000 07") + Text("Tickrow") +
      Hex("05 01000000 0E") + Text("OptionsSetting") + Hex("06000000") + Hex("0C") +
      Text("singlePlayer") + Hex("06") + Text("_3Grid") + Hex("05") + Text("sound") + Hex("0F") +
      Text("firstPlayerName") + Hex("10") + Text("secondPlayerName") + Hex("0D") +
      Text("privacyPolicy") + Hex("00 00 00 01 01 00") + Hex("01 01 01 01") + Hex("02000000") +
      Hex("01 01 01") + Hex("06 03000000 06") + Text("Player") + Hex("06 04000000 08") +
      Text("Computer") + Hex("01") + Hex("0B");
  EXPECT_EQ(state::Encode(kExampleOptions), expected);
  const auto read = state::DecodeOptionsSetting(expected);
  ASSERT_TRUE(read) << read.GetError().message;
  EXPECT_EQ(*read, kExampleOptions);
  // The hand-made files of the other tests are built the same way.
  EXPECT_EQ(Build(OptionsParts(ExampleOptionsValues())), expected);
}

// A record and the file the writer must make of it, built by hand.
struct WriterCase {
  // Becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits or underscores.
  const char* name;
  Record record;
  Bytes file;
};

void PrintTo(const WriterCase& c, std::ostream* out) {
  *out << c.name;
}

class WriterBytes : public testing::TestWithParam<WriterCase> {};

TEST_P(WriterBytes, WritesTheseBytesAndReadsThemBack) {
  std::visit(
      [&](const auto& record) {
        EXPECT_EQ(state::Encode(record), GetParam().file);
        const auto read = DecodeAs(record, GetParam().file);
        // ASSERT_TRUE returns from the lambda only, which is enough to keep *read from being used
        // without a value; nothing runs after the visit.
        ASSERT_TRUE(read) << read.GetError().message;
        EXPECT_EQ(*read, record);
      },
      GetParam().record);
}

// Null and empty must stay apart: a missing string is the lone byte 0A and uses no id, an empty
// one is a full record with an id and length 00. The flags vary as well, so a swapped pair shows:
// EmptyNames sets only the second, OnlyFirstName only the first.
INSTANTIATE_TEST_SUITE_P(
    Settings, WriterBytes,
    testing::Values(
        WriterCase{"HardButton", GameSetting{"HardButton"}, Build(GameParts(Str(3, "HardButton")))},
        WriterCase{"NoDifficulty", GameSetting{}, Build(GameParts(Null()))},
        WriterCase{"EmptyDifficulty", GameSetting{""}, Build(GameParts(Hex("06 03000000 00")))},
        WriterCase{"AllFalseNoNames", OptionsSetting{},
                   Build(OptionsParts(Hex("00 00 00 0A 0A 00")))},
        WriterCase{"EmptyNames", OptionsSetting{false, true, false, "", "", false},
                   Build(OptionsParts(Hex("00 01 00") + Str(3, "") + Str(4, "") + Hex("00")))},
        // Ids count the strings written, so a missing first name leaves 3 to the second.
        WriterCase{"OnlySecondName", OptionsSetting{false, false, true, std::nullopt, "Bo", true},
                   Build(OptionsParts(Hex("00 00 01 0A") + Str(3, "Bo") + Hex("01")))},
        WriterCase{"OnlyFirstName", OptionsSetting{true, false, false, "Al", std::nullopt, false},
                   Build(OptionsParts(Hex("01 00 00") + Str(3, "Al") + Hex("0A 00")))},
        // One player on the 5x5 board is a valid combination and stored as it is.
        WriterCase{"SinglePlayerOnFiveByFive",
                   OptionsSetting{true, false, true, "Player", "Computer", false},
                   Build(OptionsParts(Hex("01 00 01") + Str(3, "Player") + Str(4, "Computer") +
                                      Hex("00")))}),
    [](const auto& test) { return std::string(test.param.name); });

// The length prefix of a string of `length` bytes.
struct PrefixCase {
  std::size_t length;
  Bytes prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* out) {
  *out << c.length << " bytes";
}

class LengthPrefix : public testing::TestWithParam<PrefixCase> {};

// Each prefix byte carries seven bits, lowest group first, and its top bit says that another
// follows. So 128 is 80 01: seven zero bits with the top bit set, then 1.
TEST_P(LengthPrefix, CountsBytesInSevenBitGroups) {
  const std::string name(GetParam().length, 'e');
  const Bytes file = state::Encode(GameSetting{name});
  // Only the end of the file is compared, from the difficulty's string record to the closing 0B;
  // the worked example covers what comes before.
  const Bytes tail = Hex("06 03000000") + GetParam().prefix + Text(name) + Hex("0B");
  // Keeps the iterator below from being moved to before the start of the file.
  ASSERT_GT(file.size(), tail.size());
  EXPECT_EQ(Bytes(file.end() - static_cast<std::ptrdiff_t>(tail.size()), file.end()), tail);
  const auto read = state::DecodeGameSetting(file);
  ASSERT_TRUE(read) << read.GetError().message;
  // Compares an optional with a string, so at length 0 a null read in place of the empty name
  // fails.
  EXPECT_EQ(read->difficulty, name);
}

// Lengths on both sides of a step: 127 is the last to fit one byte, 16383 the last to fit two, and
// 2097152 the first to need four.
INSTANTIATE_TEST_SUITE_P(Settings, LengthPrefix,
                         testing::Values(PrefixCase{0, Hex("00")}, PrefixCase{127, Hex("7F")},
                                         PrefixCase{128, Hex("80 01")},
                                         PrefixCase{16383, Hex("FF 7F")},
                                         PrefixCase{16384, Hex("80 80 01")},
                                         PrefixCase{2097152, Hex("80 80 80 01")}));

struct RoundTripCase {
  const char* name;
  Record record;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.name;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Here the reader is fed the writer's own output, so this shows that the two agree, not that the
// bytes are right; WriterBytes checks those.
TEST_P(RoundTrip, ReadsBackAndWritesTheSameBytesAgain) {
  std::visit(
      [](const auto& record) {
        const Bytes file = state::Encode(record);
        const auto read = DecodeAs(record, file);
        ASSERT_TRUE(read) << read.GetError().message;
        EXPECT_EQ(*read, record);
        EXPECT_EQ(state::Encode(*read), file);
      },
      GetParam().record);
}

// Two-, three- and four-byte UTF-8 forms and the edges of the valid ranges.
const std::string kWide = "J\u00fcrgen \u6771\u4eac \U0001F600 \uD7FF\uE000\U0010FFFF";

// std::string's own repeat takes a single char, and the characters repeated here are two or three
// bytes long.
std::string Repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// In Names16384Bytes the second name is 5462 characters of three bytes, 16386 in all, because
// 16384 does not divide by three. Both names need a three-byte prefix.
INSTANTIATE_TEST_SUITE_P(
    Settings, RoundTrip,
    testing::Values(
        RoundTripCase{"Easy", GameSetting{"EasyButton"}},
        RoundTripCase{"NonAsciiDifficulty", GameSetting{kWide}},
        RoundTripCase{"Example", kExampleOptions},
        RoundTripCase{"NonAsciiNames", OptionsSetting{true, true, false, kWide, "\u00e9", true}},
        // 128 bytes in 64 characters: the prefix counts bytes.
        RoundTripCase{"Names128Bytes", OptionsSetting{false, true, true, Repeated("\u00e9", 64),
                                                      std::string(128, 'b'), false}},
        RoundTripCase{"Names16384Bytes", OptionsSetting{true, false, false, std::string(16384, 'a'),
                                                        Repeated("\u6771", 5462), true}},
        RoundTripCase{"NullAndEmpty", OptionsSetting{false, false, false, std::nullopt, "", true}}),
    [](const auto& test) { return std::string(test.param.name); });

// Files another writer may make: the reader takes them, and writing the record again gives
// the file this writer makes.
struct ForeignCase {
  const char* name;
  Bytes file;
  Record record;
  // Built with the usual ids and library name, since a record keeps neither: whatever the foreign
  // file used is gone once it is read.
  Bytes rewritten;
};

void PrintTo(const ForeignCase& c, std::ostream* out) {
  *out << c.name;
}

class ForeignFile : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignFile, ReadsAndIsRewrittenInOurForm) {
  std::visit(
      [&](const auto& record) {
        const auto read = DecodeAs(record, GetParam().file);
        ASSERT_TRUE(read) << read.GetError().message;
        EXPECT_EQ(*read, record);
        EXPECT_EQ(state::Encode(*read), GetParam().rewritten);
      },
      GetParam().record);
}

// Each id stands in the file twice, so both places are set together: the header's root with the
// class, the library with the class's link to it. Ids inside the values are already bytes by now
// and stay as the caller chose them.
Parts WithIds(Parts p, std::int32_t record, std::int32_t library, std::string libraryName) {
  p.rootId = p.classId = record;
  p.libraryId = p.classLibraryId = library;
  p.libraryName = std::move(libraryName);
  return p;
}

// Equal names, so a file that shares one string and a file that holds two read as the same record.
const OptionsSetting kTwins{true, true, true, "Player", "Player", true};

// String ids need not be in order or follow on: OtherIdsAndLibrary uses 1000, then 9. In
// LongerLengthPrefix, 8A 80 00 is 10 plus two empty groups, the length of EasyButton, and is
// written again as 0A.
INSTANTIATE_TEST_SUITE_P(
    Settings, ForeignFile,
    testing::Values(
        // The second name shares the first one's string; written again, each has its own.
        ForeignCase{
            "SecondNameIsMemberReference",
            Build(OptionsParts(Hex("01 01 01") + Str(3, "Player") + Ref(3) + Hex("01"))), kTwins,
            Build(OptionsParts(Hex("01 01 01") + Str(3, "Player") + Str(4, "Player") + Hex("01")))},
        ForeignCase{
            "OtherIdsAndLibrary",
            Build(WithIds(
                OptionsParts(Hex("00 01 00") + Str(1000, "Ann") + Str(9, "Bo") + Hex("01")), 7, 40,
                "Some.Other.Library, Version=2.0.0.0, Culture=neutral, "
                "PublicKeyToken=null")),
            OptionsSetting{false, true, false, "Ann", "Bo", true},
            Build(OptionsParts(Hex("00 01 00") + Str(3, "Ann") + Str(4, "Bo") + Hex("01")))},
        ForeignCase{
            "LargestIdAndReference",
            Build(WithIds(OptionsParts(Hex("01 01 01") + Str(5, "Player") + Ref(5) + Hex("01")),
                          0x7FFFFFFF, 1, "")),
            kTwins,
            Build(OptionsParts(Hex("01 01 01") + Str(3, "Player") + Str(4, "Player") + Hex("01")))},
        ForeignCase{"NonAsciiLibraryName",
                    Build(WithIds(GameParts(Str(4, "HardButton")), 3, 9, "Biblioth\u00e8que")),
                    GameSetting{"HardButton"}, Build(GameParts(Str(3, "HardButton")))},
        // A length may be written with more groups than it needs.
        ForeignCase{"LongerLengthPrefix",
                    Build(GameParts(Hex("06 03000000 8A 80 00") + Text("EasyButton"))),
                    GameSetting{"EasyButton"}, Build(GameParts(Str(3, "EasyButton")))}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
