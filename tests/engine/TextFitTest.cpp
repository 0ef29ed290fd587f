#include <gtest/gtest.h>

#include "engine/TextFit.h"

namespace {

using engine::ShortenToWidth;

// Ten pixels a character, however many bytes it takes.
int TenPerCharacter(std::string_view text) {
  int characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 10 * characters;
}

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

}  // namespace
