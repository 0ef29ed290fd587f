// Where the game's reports go: to whoever took them last while they hold them, otherwise to
// the error stream with the game's prefix.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Report.h"

namespace {

TEST(Report, GoesToTheLatestTakerWhileItHoldsThem) {
  std::vector<std::string> outer;
  std::vector<std::string> inner;
  {
    const engine::TakenReports takenOut([&](std::string_view said) { outer.emplace_back(said); });
    engine::Report("first");
    {
      // Nested in a scope of its own so that it is destroyed first, which must hand the reports
      // back to the outer taker.
      const engine::TakenReports takenIn([&](std::string_view said) { inner.emplace_back(said); });
      // Only the latest taker hears this; it is not passed on to the outer one as well.
      engine::Report("second");
    }
    engine::Report("third");
  }
  EXPECT_EQ(outer, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"second"}));
}

TEST(Report, UntakenGoesToTheErrorStreamWithThePrefix) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the error stream of the browser build's runtime cannot be captured";
#endif
  {
    // Taken and released at once, so the test also shows that a taker that has gone leaves nothing
    // behind to catch the report.
    const engine::TakenReports taken([](std::string_view) {});
  }
  testing::internal::CaptureStderr();
  engine::Report("said");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(engine::kMessagePrefix) + "said\n");
}

TEST(Report, ATakerThatGoesFirstLeavesTheLaterOneInPlace) {
  std::vector<std::string> later;
  // Held by pointer so that it can go before the later taker, against the usual order of scopes.
  auto first = std::make_unique<engine::TakenReports>([](std::string_view) {});
  const engine::TakenReports second([&](std::string_view said) { later.emplace_back(said); });
  // Must remove only its own entry: dropping the latest taker, or restoring what came before the
  // first, would lose the next report.
  first.reset();
  engine::Report("kept");
  EXPECT_EQ(later, (std::vector<std::string>{"kept"}));
}

}  // namespace
