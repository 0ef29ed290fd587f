/*
 * Checks that the two settings decoders refuse damaged files and that the error text names the
 * actual damage. A table of rows drives one parameterized test: each row builds its bytes when the
 * test runs, sends them to one decoder and looks for an expected fragment in the message. Most
 * rows start from a good file held as Parts, change it and serialize it with Build; others
 * overwrite bytes of the finished file. A separate test cuts both good files at every length and
 * first confirms that the uncut files are accepted, which the table also relies on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsBytes.h"
#include "state/SettingsCodec.h"

namespace {

using namespace settings_bytes;

// Selects the decoder, not the content of the file. Two rows use this to hand a good file of one
// kind to the decoder of the other.
enum class As { kGame, kOptions };

// A good file broken in one place, the decoder it goes to, and a piece of the error that
// says what is wrong.
struct Rejection {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  As as;
  // A function rather than finished bytes, so the file is built only when its own test calls it.
  std::function<Bytes()> file;
  // Matched as a substring, so it must not be empty: an empty fragment would be found in any
  // error.
  const char* message;
};

// Reduces both decoders' results to one string, where empty stands for an accepted file. The
// callers depend on a refusal carrying a non-empty message.
std::string ErrorOf(As as, const Bytes& file) {
  if (as == As::kGame) {
    const auto read = state::DecodeGameSetting(file);
    return read ? "" : read.GetError().message;
  }
  const auto read = state::DecodeOptionsSetting(file);
  return read ? "" : read.GetError().message;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Rejection. Without it, a failing test would show the parameter as raw bytes.
void PrintTo(const Rejection& rejection, std::ostream* out) {
  *out << rejection.name;
}

class Rejected : public testing::TestWithParam<Rejection> {};

TEST_P(Rejected, FailsWithAMessageThatSaysWhy) {
  const std::string error = ErrorOf(GetParam().as, GetParam().file());
  // Stops here when the file was accepted; the search below would otherwise fail too, with an
  // empty error that explains nothing.
  ASSERT_FALSE(error.empty()) << "the file was accepted";
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The file is 86 bytes: 17 of header, 13 of library, 37 of class record, 18 for the string and 1
// for MessageEnd. Rows with fixed offsets or remaining-byte counts depend on this, so changing the
// string or a name here means recomputing them. Ids 1, 2 and 3 belong to the class record, the
// library and the string.
Parts GoodGame() {
  return GameParts(Str(3, "MediumButton"));
}
Parts GoodOptions() {
  return OptionsParts(ExampleOptionsValues());
}

Rejection Game(const char* name, std::function<void(Parts&)> change, const char* message) {
  // The lambda captures the change by value because it runs long after this function has returned.
  return {name, As::kGame,
          [change] {
            // Fresh parts on each call, so no row sees another row's change.
            Parts p = GoodGame();
            change(p);
            return Build(p);
          },
          message};
}

Rejection Options(const char* name, std::function<void(Parts&)> change, const char* message) {
  return {name, As::kOptions,
          [change] {
            Parts p = GoodOptions();
            change(p);
            return Build(p);
          },
          message};
}

// The options example with other values in place of its own.
Rejection OptionsValues(const char* name, Bytes values, const char* message) {
  // Only the values are replaced. The class record still declares six members, so the new bytes
  // must follow their order: three bools, two strings, one bool. A bool is a bare byte, while a
  // string is a whole record with its type and id.
  return Options(
      name, [values](Parts& p) { p.values = values; }, message);
}

// The value replaces the entire string record, including the type byte 06 and the four id bytes,
// and MessageEnd still follows it. That is why a length of 7F before the 12 letters of
// MediumButton reports 13 bytes remaining: the letters plus the end byte.
Rejection GameValue(const char* name, Bytes value, const char* message) {
  return Game(
      name, [value](Parts& p) { p.values = value; }, message);
}

// The good game file with `bytes` written over it from `offset` on.
Rejection GameOverwritten(const char* name, std::size_t offset, Bytes bytes, const char* message) {
  return {name, As::kGame,
          [offset, bytes] {
            Bytes file = Build(GoodGame());
            // Copying over existing bytes keeps the file's length, and nothing here grows the
            // vector, so offset plus the number of bytes must stay within the 86. Offset 22, for
            // example, is the library name's length prefix: 17 for the header, 1 for the record
            // type, 4 for the id. After it 86 - 23 = 63 bytes remain, the count that row expects.
            std::copy(bytes.begin(), bytes.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(offset));
            return file;
          },
          message};
}

// A single string record with id 3, the first of the two player names. The string written after it
// takes id 4, except in the row that repeats id 3 on purpose.
const Bytes kNames = Str(3, "Player");

// Some rows change two fields together so that only the intended rule is broken. A class id of 0
// is set along with the root id, because a root id that differs from the class id has an error of
// its own, "does not name".
std::vector<Rejection> Rejections() {
  return {
      // The header.
      GameOverwritten("FirstRecordIsLibrary", 0, Hex("0C"), "not the serialization header"),
      {"EmptyFile", As::kGame, [] { return Bytes{}; }, "ends before MessageEnd"},
      Game(
          "MajorVersion2", [](Parts& p) { p.major = 2; }, "version 2.0 is not 1.0"),
      Game(
          "MinorVersion1", [](Parts& p) { p.minor = 1; }, "version 1.1 is not 1.0"),
      Game(
          "HeaderIdAnnouncesHeaders", [](Parts& p) { p.headerId = 5; }, "HeaderId 5"),
      Game(
          "RootIdNamesTheString", [](Parts& p) { p.rootId = 3; }, "RootId 3 does not name"),
      Game(
          "RootIdZero", [](Parts& p) { p.rootId = 0; }, "RootId 0 does not name"),

      // Records the sequence does not have where they are.
      GameOverwritten("ClassWithIdForLibrary", 17, Hex("01"),
                      "record type 1 where the BinaryLibrary"),
      // The class record starts after the 17 header and 13 library bytes.
      GameOverwritten("SystemClassForClass", 30, Hex("04"),
                      "record type 4 where the ClassWithMembersAndTypes record belongs"),
      Game(
          "SecondLibrary", [](Parts& p) { p.values = Hex("0C") + Int32(8) + Lps("x") + p.values; },
          "record type 12 where the value of member \"difficulty\" belongs"),
      GameValue("ObjectNullMultiple256", Hex("0D 01"), "record type 13 where the value"),
      GameValue("ArrayForString", Hex("07 03000000"), "record type 7 where the value"),
      Game(
          "NoMessageEnd", [](Parts& p) { p.end = Hex("0A"); }, "record type 10 where MessageEnd"),
      OptionsValues(
          "StringForBool",
          Hex("06 05000000 01") + Text("1") + Hex("01 01") + kNames + Str(4, "C") + Hex("01"),
          "member \"singlePlayer\" holds 6"),

      // Another class.
      {"OptionsFileReadAsGameSetting", As::kGame, [] { return Build(GoodOptions()); },
       "of class \"OptionsSetting\", not \"GameSetting\""},
      {"GameFileReadAsOptions", As::kOptions, [] { return Build(GoodGame()); },
       "of class \"GameSetting\", not \"OptionsSetting\""},
      Game(
          "ClassInANamespace", [](Parts& p) { p.className = "Tickrow.GameSetting"; },
          "of class \"Tickrow.GameSetting\""),
      Game(
          "ClassNameCase", [](Parts& p) { p.className = "gameSetting"; }, "of class"),

      // Length prefixes.
      GameValue("LengthOfSixBytes", Hex("06 03000000 80 80 80 80 80 00"), "more than five bytes"),
      GameValue("LengthOf2Pow31", Hex("06 03000000 80 80 80 80 08"), "over 2^31-1"),
      GameValue("LengthOf2Pow32Less1", Hex("06 03000000 FF FF FF FF 0F"), "over 2^31-1"),
      GameValue("LargestLengthWithoutBytes", Hex("06 03000000 FF FF FF FF 07 41"),
                "2147483647 bytes long, but only"),
      GameValue("LengthBeyondTheEnd", Hex("06 03000000 7F") + Text("MediumButton"),
                "127 bytes long, but only 13 bytes remain"),
      GameOverwritten("LibraryNameBeyondTheEnd", 22, Hex("7F"),
                      "the library name is 127 bytes long, but only 63 bytes remain"),

      // References.
      OptionsValues("ReferenceToLaterString",
                    Hex("01 01 01") + Ref(4) + Str(4, "Computer") + Hex("01"),
                    "refers to object 4, which is not defined before it"),
      OptionsValues("ReferenceToNothing", Hex("01 01 01") + kNames + Ref(99) + Hex("01"),
                    "refers to object 99, which is not defined"),
      OptionsValues("ReferenceToTheRecord", Hex("01 01 01") + kNames + Ref(1) + Hex("01"),
                    "refers to object 1, which is not a string"),
      OptionsValues("ReferenceToTheLibrary", Hex("01 01 01") + kNames + Ref(2) + Hex("01"),
                    "refers to object 2, which is not a string"),
      OptionsValues("ReferenceToZero", Hex("01 01 01") + kNames + Ref(0) + Hex("01"),
                    "refers to object 0"),

      // Identifiers.
      Game(
          "LibraryNeverDefined", [](Parts& p) { p.classLibraryId = 3; },
          "names library 3, which is never defined"),
      Game(
          "LibraryIsTheRecord", [](Parts& p) { p.classLibraryId = 1; },
          "names library 1, which is never defined"),
      Game(
          "LibraryIdZero", [](Parts& p) { p.libraryId = p.classLibraryId = 0; },
          "LibraryId: id 0 is not positive"),
      Game(
          "LibraryIdNegative", [](Parts& p) { p.libraryId = p.classLibraryId = -2; },
          "LibraryId: id -2 is not positive"),
      Game(
          "RecordIdZero", [](Parts& p) { p.rootId = p.classId = 0; },
          "class record: id 0 is not positive"),
      Game(
          "RecordIdNegative", [](Parts& p) { p.rootId = p.classId = -1; },
          "class record: id -1 is not positive"),
      Game(
          "RecordIdIsLibraryId", [](Parts& p) { p.rootId = p.classId = 2; },
          "id 2 is defined twice"),
      GameValue("StringIdZero", Str(0, "EasyButton"), "id 0 is not positive"),
      GameValue("StringIdNegative", Str(-3, "EasyButton"), "id -3 is not positive"),
      GameValue("StringIdIsRecordId", Str(1, "EasyButton"), "id 1 is defined twice"),
      GameValue("StringIdIsLibraryId", Str(2, "EasyButton"), "id 2 is defined twice"),
      OptionsValues("StringIdRepeated", Hex("01 01 01") + kNames + Str(3, "Computer") + Hex("01"),
                    "id 3 is defined twice"),

      // The class's members: a member missing or added is rejected.
      Game(
          "NoMembers",
          [](Parts& p) {
            // The count is stored apart from the names, so it has to be set by hand. Here names,
            // types and values go with it, leaving a consistent class that merely has too few
            // members; FiveMembers changes the count alone.
            p.memberCount = 0;
            p.memberNames.clear();
            p.memberTypes.clear();
            p.values.clear();
          },
          "declares 0 members; GameSetting has 1"),
      Game(
          "ExtraMember",
          [](Parts& p) {
            p.memberCount = 2;
            p.memberNames.push_back("level");
            p.memberTypes = Hex("01 01");
            // Id 4, because 3 belongs to the first string and a repeated id is an error in its own
            // right.
            p.values = p.values + Str(4, "x");
          },
          "declares 2 members; GameSetting has 1"),
      Options(
          "FiveMembers", [](Parts& p) { p.memberCount = 5; }, "declares 5 members"),
      Game(
          "NegativeMemberCount", [](Parts& p) { p.memberCount = -1; },
          "member count -1 is negative"),
      Game(
          "HugeMemberCount", [](Parts& p) { p.memberCount = 0x7FFFFFFF; }, "declares 2147483647"),
      Game(
          "MemberNameCase", [](Parts& p) { p.memberNames = {"Difficulty"}; },
          "member \"Difficulty\" where \"difficulty\" belongs"),
      Options(
          "MembersSwapped", [](Parts& p) { std::swap(p.memberNames[0], p.memberNames[1]); },
          "member \"_3Grid\" where \"singlePlayer\" belongs"),
      Game(
          "StringMemberAsPrimitive", [](Parts& p) { p.memberTypes = Hex("00"); },
          "\"difficulty\" has binary type 0, not 1"),
      Options(
          "BoolMemberAsString", [](Parts& p) { p.memberTypes = Hex("00 01 00 01 01 00"); },
          "\"_3Grid\" has binary type 1, not 0"),
      Options(
          "StringMemberAsObject", [](Parts& p) { p.memberTypes = Hex("00 00 00 02 01 00"); },
          "\"firstPlayerName\" has binary type 2, not 1"),
      Options(
          "BoolStoredAsByte", [](Parts& p) { p.additionalInfos = Hex("01 01 01 02"); },
          "\"privacyPolicy\" has primitive type 2, not 1 (Boolean)"),

      // Bool bytes.
      OptionsValues("BoolTwo", Hex("01 02 01") + kNames + Str(4, "C") + Hex("01"),
                    "member \"_3Grid\" holds 2; a bool is 0 or 1"),
      OptionsValues("BoolFF", Hex("01 01 01") + kNames + Str(4, "C") + Hex("FF"),
                    "member \"privacyPolicy\" holds 255"),

      // UTF-8.
      GameValue("OverlongTwoBytes", Hex("06 03000000 02 C0 80"), "not valid UTF-8"),
      GameValue("OverlongThreeBytes", Hex("06 03000000 03 E0 80 AF"), "not valid UTF-8"),
      GameValue("OverlongFourBytes", Hex("06 03000000 04 F0 8F BF BF"), "not valid UTF-8"),
      GameValue("Surrogate", Hex("06 03000000 03 ED A0 80"), "not valid UTF-8"),
      GameValue("AboveMaximum", Hex("06 03000000 04 F4 90 80 80"), "not valid UTF-8"),
      GameValue("LeadF5", Hex("06 03000000 04 F5 80 80 80"), "not valid UTF-8"),
      GameValue("CutSequence", Hex("06 03000000 02 E2 82"), "not valid UTF-8"),
      GameValue("CutBeforeNextChar", Hex("06 03000000 03 E2 82 41"), "not valid UTF-8"),
      GameValue("LoneContinuation", Hex("06 03000000 02 41 80"), "at byte 74: the value"),
      GameValue("ByteFF", Hex("06 03000000 01 FF"), "not valid UTF-8"),
      Game(
          "LibraryNameNotUtf8", [](Parts& p) { p.libraryName = "Tick\xC3(row"; },
          "the library name is not valid UTF-8"),
      Game(
          "MemberNameNotUtf8", [](Parts& p) { p.memberNames = {"diff\xEDiculty"}; },
          "the member name is not valid UTF-8"),

      // After the end.
      Game(
          "ByteAfterMessageEnd", [](Parts& p) { p.end = Hex("0B 00"); },
          "1 bytes follow MessageEnd"),
      Game(
          "SecondMessageEnd", [](Parts& p) { p.end = Hex("0B 0B"); }, "1 bytes follow MessageEnd"),
  };
}

// The second argument turns a row's name into the test's suffix, giving for example
// Settings/Rejected.FailsWithAMessageThatSaysWhy/EmptyFile.
INSTANTIATE_TEST_SUITE_P(Settings, Rejected, testing::ValuesIn(Rejections()),
                         [](const auto& test) { return std::string(test.param.name); });

// Every file cut short, from nothing to all but MessageEnd, is refused as such.
TEST(CutShort, EveryPrefixOfAGoodFileIsRejected) {
  for (const As as : {As::kGame, As::kOptions}) {
    const Bytes file = as == As::kGame ? Build(GoodGame()) : Build(GoodOptions());
    // If the whole file were refused, errors from its prefixes would prove nothing about the cut,
    // so the test ends here.
    ASSERT_TRUE(ErrorOf(as, file).empty()) << ErrorOf(as, file);
    for (std::size_t length = 0; length < file.size(); ++length) {
      const std::string error =
          ErrorOf(as, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
      // An expectation rather than an assertion, so one run reports every bad cut. The text must
      // be the same wherever the cut falls: at length 80 of the game file the string claims 12
      // bytes and has 7, yet the error still has to mention MessageEnd.
      EXPECT_NE(error.find("ends before MessageEnd"), std::string::npos)
          << "cut at " << length << ": " << error;
    }
  }
}

}  // namespace
