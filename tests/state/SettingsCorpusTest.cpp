#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/SettingsProperty.h"

namespace {

// Every file of the fuzz harness's seed corpus (and every finding added to it) keeps the
// harness's property in the ordinary test run.
TEST(FuzzCorpus, EveryFileKeepsTheRoundTripProperty) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TICKROW_SETTINGS_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(settings_fuzz::SettingsPropertyViolation(bytes), "") << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0) << "no corpus in " << TICKROW_SETTINGS_CORPUS;
}

}  // namespace
