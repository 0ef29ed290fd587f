// The three objects that live for the whole run, as the screens' behaviours reach them: the
// published one, or, before any screen that carries it, an error that says which is missing.

#include <functional>
#include <stdexcept>
#include <string>

#include "ads/AdController.h"
#include "screens/GameViewButtonClicked.h"
#include "support/TestPlayer.h"

namespace {

using testing_support::TestPlayer;

struct Accessor {
  const char* name;
  std::function<const void*()> reach;
  std::function<const void*()> published;
  const char* missing;
};

void PrintTo(const Accessor& a, std::ostream* out) {
  *out << a.name;
}

class LongLivedObjects : public testing::TestWithParam<Accessor> {};

TEST_P(LongLivedObjects, AreThePublishedOnesOrAnErrorNamingTheMissingOne) {
  const Accessor& a = GetParam();
  {
    TestPlayer app;
    app.EnterLobby();
    ASSERT_NE(a.published(), nullptr);
    EXPECT_EQ(a.reach(), a.published());
  }
  ASSERT_EQ(a.published(), nullptr);  // gone with the game that made it
  try {
    a.reach();
    ADD_FAILURE() << "no error without a published object";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find(a.missing), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, LongLivedObjects,
    testing::Values(
        Accessor{
            "GameState", [] { return static_cast<const void*>(&screens::GameState()); },
            [] { return static_cast<const void*>(state::GameControllerScript::gameController); },
            "there is no game state controller (`gameController` is empty)"},
        Accessor{
            "Options", [] { return static_cast<const void*>(&screens::Options()); },
            [] { return static_cast<const void*>(state::OptionsControllerScript::optionControl); },
            "there is no options state (`optionControl` is empty)"},
        Accessor{"AdControl", [] { return static_cast<const void*>(&screens::AdControl()); },
                 [] { return static_cast<const void*>(ads::AdController::adController); },
                 "there is no ad controller (`adController` is empty)"}),
    [](const auto& test) { return std::string(test.param.name); });

// A button of a game screen pressed on a screen that carries no game state: the press is
// reported with the missing object's name, and the game goes on.
TEST(LongLivedObjectsMissing, APressIsReportedAndTheGameGoesOn) {
  TestPlayer app;
  app.game().GetEngine().RegisterScreen("Bare", [](engine::Screen& screen) {
    engine::Element& reset = screen.AddRoot("ResetButton");
    reset.SetSize({100, 100});
    auto& handler = reset.AddBehaviour<screens::GameViewButtonClicked>();
    reset.AddButton().onPress = [&handler] { handler.ResetButtonClicked(); };
  });
  app.game().Start("Bare");
  app.game().Press("ResetButton");
  ASSERT_EQ(app.game().errors.size(), 1u);
  EXPECT_EQ(app.game().errors[0].rfind("press of \"ResetButton\": there is no game state", 0), 0u)
      << app.game().errors[0];
  app.game().Frame();
  EXPECT_EQ(app.game().errors.size(), 1u);
}

}  // namespace
