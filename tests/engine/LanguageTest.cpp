/*
 * Tests how the game's texts reach a player in their own language, in three separate stages.
 * Catalogue tests load compiled catalogue bytes through Catalogue::Read, wrap the result in a
 * Language and compare what it gives back for texts, contexts and counts. PluralRule tests parse
 * plural headers on their own, so a wrong form can be told apart from a badly read file. The last
 * two tests cover the choice of language: locale variables become an ordered list of wishes, and
 * such a list is matched against the shipped codes. No state is shared between tests, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/Language.h"

namespace {

using engine::Catalogue;
using engine::ChooseLanguage;
using engine::Language;
using engine::LocaleLanguages;
using engine::PluralRule;

// The small Russian catalogue of tests/engine/catalogue, compiled by msgfmt in both byte orders.
std::string Bytes(const char* path) {
  // Binary mode keeps the bytes exact on platforms that translate line ends. A file that cannot be
  // opened yields an empty string, which shows up later as a failed read.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A failed read is recorded as a test failure, and the default Language is returned so that the
// caller can go on without dereferencing an empty result.
Language Russian(const std::string& bytes) {
  engine::Expected<Catalogue> catalogue = Catalogue::Read(bytes);
  EXPECT_TRUE(catalogue) << (catalogue ? "" : catalogue.GetError().message);
  return catalogue ? Language("ru", std::move(*catalogue)) : Language();
}

TEST(Catalogue, GivesEachTextItsTranslationInBothByteOrders) {
  for (const char* path : {TICKROW_SAMPLE_MO, TICKROW_SAMPLE_MO_BIG_ENDIAN}) {
    SCOPED_TRACE(path);
    const Language russian = Russian(Bytes(path));
    EXPECT_EQ(russian.Code(), "ru");
    EXPECT_EQ(russian.Tr("Play"), "Играть");
    EXPECT_EQ(russian.Tr("ON"), "ДА");
    // The context is part of the lookup: "ON" alone gives "ДА", under "sound" it gives "ВКЛ". An
    // unknown context such as "board" below falls back to the game's own word, not to the
    // translation without context.
    EXPECT_EQ(russian.Tr("sound", "ON"), "ВКЛ");
    // Left untranslated, or not in the catalogue at all: the game's own words.
    EXPECT_EQ(russian.Tr("Quit"), "Quit");
    EXPECT_EQ(russian.Tr("Options"), "Options");
    EXPECT_EQ(russian.Tr("board", "ON"), "ON");
    // Russian's three forms, by the rule in the catalogue's header.
    const std::map<std::uint64_t, std::string> wins = {
        {1, "1 победа"},  {2, "2 победы"},    {4, "4 победы"},    {5, "5 побед"},
        {11, "11 побед"}, {12, "12 побед"},   {21, "21 победа"},  {22, "22 победы"},
        {0, "0 побед"},   {111, "111 побед"}, {101, "101 победа"}};
    // The last two digits matter as well as the last: 21 and 101 take the form of 1, while 11 and
    // 111 take the form of 5.
    for (const auto& [n, text] : wins) EXPECT_EQ(russian.TrCount("%d win", "%d wins", n), text);
  }
}

TEST(Catalogue, EnglishIsTheGamesOwnWordsWithEnglishPlurals) {
  const Language english;
  EXPECT_EQ(english.Code(), "en");
  EXPECT_EQ(english.Tr("It's a Tie !"), "It's a Tie !");
  EXPECT_EQ(english.Tr("sound", "ON"), "ON");
  EXPECT_EQ(english.TrCount("%d win", "%d wins", 1), "1 win");
  EXPECT_EQ(english.TrCount("%d win", "%d wins", 0), "0 wins");
  EXPECT_EQ(english.TrCount("%d character at most", "%d characters at most", 12),
            "12 characters at most");
}

TEST(Catalogue, TheEmptyTextStaysEmptyAndFilledPutsTheValueInItsPlace) {
  const Language russian = Russian(Bytes(TICKROW_SAMPLE_MO));
  // Gettext catalogues keep their header as the translation of the empty text, so a plain lookup
  // would show that header to the player.
  EXPECT_EQ(russian.Tr(""), "");
  EXPECT_EQ(engine::Filled("%s Won !", "Ana"), "Ana Won !");
  EXPECT_EQ(engine::Filled("¡Gana %s!", "Ana"), "¡Gana Ana!");
  EXPECT_EQ(engine::Filled("no value", "Ana"), "no value");
  EXPECT_EQ(engine::Filled("%s and %s", "%s"), "%s and %s");
}

// Numbered marks take the values where the language puts them, each as often as it says.
TEST(Catalogue, FilledPutsNumberedValuesWhereTheLanguagePlacesThem) {
  EXPECT_EQ(engine::Filled("%1$s puts a tick in row %2$d, column %3$d", {"Ana", "2", "3"}),
            "Ana puts a tick in row 2, column 3");
  EXPECT_EQ(engine::Filled("%3$d列%2$d行: %1$s (%1$s)", {"Ana", "2", "3"}), "3列2行: Ana (Ana)");
  // A mark stays as written when its number has no value (4 and 0, with one value given), when its
  // letter is not a known one, or when the percent sign stands alone.
  EXPECT_EQ(engine::Filled("%4$s, %0$s, %1$x, 100%", {"Ana"}), "%4$s, %0$s, %1$x, 100%");
}

// Every cut of a real catalogue, and the words that say where its tables are changed to lie
// outside it, are read as damaged, never out of bounds (the sanitizer build watches).
TEST(Catalogue, ADamagedFileIsAnErrorAndNeverReadOutOfBounds) {
  const std::string bytes = Bytes(TICKROW_SAMPLE_MO);
  // The changes below overwrite four bytes at offsets up to 16, so a shorter sample must stop the
  // test before they index past its end.
  ASSERT_GT(bytes.size(), 28u);
  // The last byte is the end of the last translation, which the file must hold.
  for (std::size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(Catalogue::Read(std::string_view(bytes).substr(0, size))) << size << " bytes";

  // Writes the word lowest byte first, the order of the sample used here: 0x00020000 at offset 4
  // becomes the bytes 00 00 02 00.
  const auto withWord = [&](std::size_t at, std::uint32_t word) {
    std::string changed = bytes;
    for (int i = 0; i < 4; ++i)
      changed[at + static_cast<std::size_t>(i)] = static_cast<char>(word >> (8 * i));
    return changed;
  };
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"not a catalogue", "<html>not a catalogue</html>"},
      {"a later format", withWord(4, 0x00020000)},
      {"more texts than the file holds", withWord(8, 0x10000000)},
      {"the originals' table past the end", withWord(12, 0xfffffff0)},
      {"the translations' table past the end", withWord(16, 0xfffffff0)},
  };
  for (const auto& [what, changed] : damaged) EXPECT_FALSE(Catalogue::Read(changed)) << what;
}

// The forms map a count to the index of the expected plural form, starting at 0; the language only
// labels failures.
struct RuleCase {
  const char* language;
  const char* header;
  std::map<std::uint64_t, std::uint32_t> forms;
};

// Russian 112 ends in 2, but 112 % 100 is 12, neither below 10 nor at least 20, so it takes form
// 2. Arabic 102 leaves 2, which misses both ranges and takes form 5. With two forms, n + 5 is out
// of range even for 0 and becomes form 1.
TEST(PluralRule, ChoosesEachLanguagesFormAsGettextDoes) {
  const RuleCase cases[] = {
      {"English", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {12, 1}}},
      {"French", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {12, 1}}},
      {"Japanese", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {12, 0}}},
      {"Russian",
       "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       {{1, 0}, {3, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {24, 1}, {112, 2}}},
      {"Arabic",
       "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5);",
       {{0, 0},
        {1, 1},
        {2, 2},
        {3, 3},
        {10, 3},
        {11, 4},
        {12, 4},
        {99, 4},
        {100, 5},
        {102, 5},
        {103, 3}}},
      {"a rule naming a form the language lacks: the last one",
       "nplurals=2; plural=n + 5;",
       {{0, 1}, {7, 1}}},
      {"division by zero: 0", "nplurals=3; plural=n / 0 + n % 0;", {{4, 0}}},
      {"not and brackets", "nplurals=2; plural=!(n == 1 || n == 2) * 1;", {{1, 0}, {2, 0}, {3, 1}}},
  };
  for (const RuleCase& rule : cases) {
    SCOPED_TRACE(rule.language);
    const engine::Expected<PluralRule> read = PluralRule::Parse(rule.header);
    // Must be an ASSERT, since the loop below dereferences the result.
    ASSERT_TRUE(read) << read.GetError().message;
    for (const auto& [n, form] : rule.forms) EXPECT_EQ(read->FormOf(n), form) << "n = " << n;
  }
}

TEST(PluralRule, ADamagedRuleIsAnError) {
  // The brackets balance, so only their depth can make this rule an error; a parser that recursed
  // without a limit could exhaust the stack here.
  const std::string deep =
      "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";";
  for (const std::string& header : std::vector<std::string>{
           "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=99; plural=0;", "nplurals=2;",
           "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n = 1;",
           "nplurals=2; plural=x;", "nplurals=2; plural=;",
           "nplurals=2; plural=99999999999999999999999;", deep})
    EXPECT_FALSE(PluralRule::Parse(header)) << header.substr(0, 40);
}

// The wishes stand in order of preference; the chosen code is a shipped one or "en".
struct ChoiceCase {
  std::vector<std::string> wanted;
  const char* chosen;
};

// English is not in the shipped list yet still counts as available, so "en-US" before "de" gives
// "en". A region may differ (pt-PT takes pt_BR), but Chinese script must match: zh-TW is passed
// over for ja, and zh-Hant-CN gives "en" despite its region. Empty wishes are skipped.
TEST(ChooseLanguage, TakesThePlayersFirstLanguageTheGameHas) {
  const std::vector<std::string> shipped = {"ar", "de", "es",    "fr", "hi", "it",
                                            "ja", "ko", "pt_BR", "ru", "tr", "zh_CN"};
  const ChoiceCase cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"de-AT"}, "de"},
      {{"DE"}, "de"},
      {{"fr_CA.utf8@euro"}, "fr"},
      {{"pt_BR.UTF-8"}, "pt_BR"},
      {{"pt-PT"}, "pt_BR"},
      {{"pt"}, "pt_BR"},
      {{"zh-CN"}, "zh_CN"},
      {{"zh-Hans-HK"}, "zh_CN"},
      {{"zh_SG.UTF-8"}, "zh_CN"},
      {{"zh"}, "zh_CN"},
      {{"zh-TW", "ja"}, "ja"},
      {{"zh-Hant-CN"}, "en"},
      {{"zh_HK.UTF-8"}, "en"},
      {{"nl_NL", "sv", "ko-KR"}, "ko"},
      {{"en-US", "de"}, "en"},
      {{"C"}, "en"},
      {{"nl", "da"}, "en"},
      {{}, "en"},
      {{"", "-", "ar-EG"}, "ar"},
  };
  for (const ChoiceCase& choice : cases) {
    std::string wanted;
    for (const std::string& w : choice.wanted) wanted += w + " ";
    EXPECT_EQ(ChooseLanguage(choice.wanted, shipped), choice.chosen) << wanted;
  }
}

// A variable missing from the map is unset, unlike one present with an empty value.
struct LocaleCase {
  std::map<std::string, std::string> environment;
  std::vector<std::string> languages;
};

// LC_ALL outranks LC_MESSAGES, which outranks LANG. LANGUAGE is split at colons, dropping empty
// parts, and goes before the locale's own entry; without a locale it yields nothing.
TEST(LocaleLanguages, FollowsGettextsOrderOfTheEnvironment) {
  const LocaleCase cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:es::it"}},
       {"pt_BR", "es", "it", "de_DE.UTF-8"}},
      // An empty variable counts as unset.
      {{{"LANG", "ko_KR.UTF-8"}, {"LC_ALL", ""}}, {"ko_KR.UTF-8"}},
      // In the C locale gettext shows the program's own texts, whatever LANGUAGE says.
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}},
      {{{"LC_ALL", "POSIX"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},
      {{}, {}},
  };
  for (const LocaleCase& locale : cases) {
    // Stands in for getenv, with null for an unset variable. The pointers lead into the case's own
    // strings, which outlive the call.
    const auto variable = [&](const char* name) -> const char* {
      const auto found = locale.environment.find(name);
      return found == locale.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LocaleLanguages(variable), locale.languages);
  }
}

}  // namespace
