/*
 * Covers the way from a language's name to its loaded texts: which codes are shipped, how a
 * requested name and the player's preferences settle on one of them, and what loading a catalogue
 * gives. English is the fallback at both ends, for a choice that matches nothing and for a
 * catalogue that cannot be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Languages.h"
#include "engine/Report.h"

namespace {

TEST(Languages, TheShippedOnesAreThoseOfTheCatalogues) {
  // The comparison includes the order. English is not listed, as it needs no catalogue.
  EXPECT_EQ(app::ShippedLanguages(),
            (std::vector<std::string>{"ar", "de", "es", "fr", "hi", "it", "ja", "ko", "pt_BR", "ru",
                                      "tr", "zh_CN"}));
}

TEST(Languages, AskedByNameBeatsThePlayersOwnAndAnUnknownNameIsNone) {
  const struct {
    std::optional<std::string> asked;
    std::vector<std::string> preferred;
    const char* chosen;
  } cases[] = {
      {"de", {"fr_FR.UTF-8"}, "de"},
      {"pt-BR", {}, "pt_BR"},
      {"ja_JP.UTF-8", {"ko"}, "ja"},
      {"en", {"de_DE.UTF-8"}, "en"},
      {"en-GB", {"de"}, "en"},
      // An address's unknown name gives way to the player's own languages.
      {"xx", {"it-IT", "en"}, "it"},
      {std::nullopt, {"tr_TR.UTF-8"}, "tr"},
      {std::nullopt, {"nl_NL.UTF-8"}, "en"},
  };
  for (const auto& [asked, preferred, chosen] : cases)
    EXPECT_EQ(app::PlayersLanguage(asked, preferred), chosen) << asked.value_or("(none)");
  // A hyphen counts as an underscore, and a region that is not shipped is dropped: "en_US" gives
  // "en". Chinese is shipped only as zh_CN, so "zh-TW" does not fall back to it, and "english"
  // does not pass for "en" by its first letters.
  EXPECT_EQ(app::LanguageNamed("zh-CN"), "zh_CN");
  EXPECT_EQ(app::LanguageNamed("en_US"), "en");
  EXPECT_EQ(app::LanguageNamed("xx"), std::nullopt);
  EXPECT_EQ(app::LanguageNamed("zh-TW"), std::nullopt);
  EXPECT_EQ(app::LanguageNamed("english"), std::nullopt);
}

// Every shipped catalogue, as the build compiled it, is read and speaks its language.
TEST(Languages, EveryShippedCatalogueLoads) {
  std::vector<std::string> reports;
  const engine::TakenReports taken([&](std::string_view report) { reports.emplace_back(report); });
  for (const std::string& code : app::ShippedLanguages()) {
    const engine::Language language = app::LoadLanguage(code, TICKROW_CATALOGUE_FOLDER);
    EXPECT_EQ(language.Code(), code);
    // A text without a translation comes back unchanged, so a different one shows that the
    // catalogue was really used.
    EXPECT_NE(language.Tr("Board Game"), "Board Game") << code;
    EXPECT_EQ(language.RightToLeft(), code == "ar") << code;
  }
  EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST(Languages, AMissingOrDamagedCatalogueLeavesTheGameInEnglishAndSaysWhy) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tickrow-languages-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The two causes are kept apart: de has a file that is no catalogue, fr has no file at all.
  std::ofstream(folder / "de.mo") << "<html>not found</html>";
  std::vector<std::string> reports;
  const engine::TakenReports taken([&](std::string_view report) { reports.emplace_back(report); });
  for (const char* code : {"de", "fr"}) {
    const engine::Language language = app::LoadLanguage(code, folder.string());
    EXPECT_EQ(language.Code(), "en");
    EXPECT_EQ(language.Tr("Board Game"), "Board Game");
  }
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("the de texts cannot be read"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("the fr texts are missing"), std::string::npos) << reports[1];
  EXPECT_EQ(app::LoadLanguage("en", folder.string()).Code(), "en");
  std::filesystem::remove_all(folder);
}

}  // namespace
