// Every screen in every language, laid out with the window's real fonts at the design size and
// at the smallest window, upright and turned: no text is shortened with "…", no paragraph runs
// out of its box, and no text runs into another text or into a button, a switch or a field
// beside it. The screens are played to each state a player meets: the intro, the privacy
// notice, the start screen, the options with every switch in both states and a full name
// field, both boards with the computer thinking, a won game and a drawn one, every message of
// the toast, and each house ad, banner and full-screen.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "ads/AdIdentifiers.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Letterbox.h"
#include "engine/TextLayout.h"
#include "languages/Scenes.h"
#include "screens/Toast.h"

namespace {

using engine::PixelRect;

// Where a line's letters are, in output pixels: across, all of its width; up and down, the
// band of their bodies, from about their capitals' height down to the baseline, so that two
// lines stacked close, with room between them for accents and descenders, do not count as
// running into each other.
struct Ink {
  std::string element;
  PixelRect rect;
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const PixelRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

// What counts as in front of a background: a text, a button, a switch or a field.
bool Foreground(const engine::Element& element) {
  return element.FindText() || element.FindButton() || element.FindInput();
}

// The layer an element is drawn in: the nearest holder of it that covers the whole canvas with
// an image (a screen's canvas, the privacy notice, the result's shade, a full-screen ad).
// Texts of different layers lie over each other by design.
const engine::Element* LayerOf(const engine::Element& element) {
  const engine::Vec2 canvas = element.GetEngine().Canvas().size;
  for (const engine::Element* e = &element; e; e = e->Parent())
    if (e->FindImage() && e->Size().x >= canvas.x && e->Size().y >= canvas.y) return e;
  return nullptr;
}

bool Within(const engine::Element& element, const engine::Element& holder) {
  for (const engine::Element* e = &element; e; e = e->Parent())
    if (e == &holder) return true;
  return false;
}

// What is wrong with the texts of the frame now in sight in `game`, drawn in a window of
// that size, one line each.
std::vector<std::string> Faults(backends::headless::HeadlessGame& game, backends::sdl::Fonts& fonts,
                                const engine::Letterbox& letterbox) {
  const engine::DrawList list = game.GetEngine().BuildDrawList();
  std::vector<std::pair<const engine::Element*, Ink>> inks;
  std::vector<std::string> faults;
  const float scale = letterbox.Scale();
  for (const engine::DrawItem& item : list) {
    const auto* text = std::get_if<engine::TextDraw>(&item.what);
    if (!text || text->text.empty()) continue;
    const PixelRect box = letterbox.Snap(item.rect);
    const int pixels = engine::FontPixels(text->fontSize, scale);
    const engine::FontMetrics font = fonts.Metrics(pixels, text->bold);
    const engine::TextLayout layout = engine::LayOutText(
        box, *text, scale, font,
        [&](std::string_view part) { return fonts.Width(part, pixels, text->bold); });
    const std::string& name = item.element->Name();
    const std::string quoted = name + " \"" + text->text + "\"";
    for (const engine::TextLayout::Line& line : layout.lines) {
      const int width = fonts.Width(line.text, pixels, text->bold);
      const int body = static_cast<int>(0.6f * static_cast<float>(pixels));
      const PixelRect ink{line.x, static_cast<int>(line.baseline) - body, width, body};
      // A name field holds what the player typed, which may be too long to show whole.
      if (!item.element->FindInput() && line.text.find("…") != std::string::npos &&
          text->text.find("…") == std::string::npos)
        faults.push_back(quoted + " is shortened to \"" + line.text + "\"");
      if (ink.x < box.x || ink.x + ink.width > box.x + box.width)
        faults.push_back(quoted + " runs out of its box sideways: " + Describe(ink) + " in " +
                         Describe(box));
      const int bottom = line.top + static_cast<int>(font.lineHeight);
      if (text->wrap && bottom > box.y + box.height + 1)
        faults.push_back(quoted + " runs out of the foot of its box: line \"" + line.text +
                         "\" ends at " + std::to_string(bottom) + " in " + Describe(box));
      inks.push_back({item.element, {name, ink}});
    }
  }
  // A text's letters against the other texts of its layer, and against the buttons,
  // switches and fields beside it.
  for (std::size_t i = 0; i < inks.size(); ++i) {
    const auto& [element, ink] = inks[i];
    for (std::size_t j = i + 1; j < inks.size(); ++j) {
      const auto& [other, otherInk] = inks[j];
      if (other == element || LayerOf(*other) != LayerOf(*element)) continue;
      if (Overlap(ink.rect, otherInk.rect))
        faults.push_back(ink.element + " " + Describe(ink.rect) + " runs into " + otherInk.element +
                         " " + Describe(otherInk.rect));
    }
    for (const engine::DrawItem& item : list) {
      const engine::Element& other = *item.element;
      if (!std::holds_alternative<engine::ImageDraw>(item.what) || !Foreground(other) ||
          other.FindText() || Within(*element, other) || LayerOf(other) != LayerOf(*element))
        continue;
      const PixelRect box = letterbox.Snap(item.rect);
      if (Overlap(ink.rect, box))
        faults.push_back(ink.element + " " + Describe(ink.rect) + " runs into " + other.Name() +
                         " " + Describe(box));
    }
  }
  return faults;
}

struct Case {
  std::string language;
  int width;
  int height;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.language << " at " << c.width << "x" << c.height;
}

std::string PrintCase(const testing::TestParamInfo<Case>& info) {
  return info.param.language + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

class NoTextOverflows : public testing::TestWithParam<Case> {
 protected:
  // The fonts as the window has them: an offscreen window sets up the font library.
  static void SetUpTestSuite() {
    backends::sdl::SdlBackend::Options window;
    window.assetsDirectory = TICKROW_ASSETS_DIR;
    window.offscreen = true;
    window.renderer = backends::sdl::Renderer::Software;
    auto created = backends::sdl::SdlBackend::Create(window);
    if (!created) throw std::runtime_error(created.GetError().message);
    backend_ = std::move(*created).release();
    fonts_ = new backends::sdl::Fonts(TICKROW_ASSETS_DIR, backends::sdl::Fonts::SystemFallbacks());
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
    delete backend_;
    backend_ = nullptr;
  }

  // Notes what is wrong in the frame in sight, as `what` of the game.
  void Check(languages::Scene& scene, const std::string& what) {
    const Case c = GetParam();
    const engine::Letterbox letterbox(c.width, c.height);
    for (const std::string& fault : Faults(scene.Game(), *fonts_, letterbox))
      faults_ << what << ": " << fault << "\n";
  }

  void TearDown() override { EXPECT_EQ(faults_.str(), ""); }

  static backends::sdl::SdlBackend* backend_;
  static backends::sdl::Fonts* fonts_;
  std::ostringstream faults_;
};

backends::sdl::SdlBackend* NoTextOverflows::backend_ = nullptr;
backends::sdl::Fonts* NoTextOverflows::fonts_ = nullptr;

TEST_P(NoTextOverflows, OnAnyScreen) {
  ASSERT_TRUE(fonts_->Check().empty()) << fonts_->Check();
  const Case c = GetParam();
  {
    languages::Scene scene(c.language, c.width, c.height);
    backends::headless::HeadlessGame& game = scene.Game();
    game.Start(screens::layout::kAnimationView);
    game.Play(200);
    Check(scene, "the intro");
    game.Play(5200);
    Check(scene, "the privacy notice");
    game.Press("PrivacyCloseButton");
    game.Play(300);
    Check(scene, "the start screen");
    game.Press("StartOptionsButton");
    game.Play(300);
    Check(scene, "the options");
    game.Press("MultiplayerButton");
    game.Press("SoundButton");
    game.Play(600);
    Check(scene, "the options with two players and no sound");
    game.Press("GridButton");
    game.Play(600);
    Check(scene, "the options with the 5x5 board");
    game.Press("FirstPlayerInput");
    game.Type("abcdefghijkl");
    game.Play(100);
    Check(scene, "the options with a full name field");
  }
  {
    languages::Scene scene(c.language, c.width, c.height);
    backends::headless::HeadlessGame& game = scene.Game();
    game.Start(screens::layout::kGameView);
    game.Play(100);
    game.Press(screens::ButtonName(3, 1, 1));
    game.Play(50);
    Check(scene, "the 3x3 board, the computer thinking");
  }
  {
    // Two players on the 3x3 board: a won game, then a drawn one.
    languages::Scene scene(c.language, c.width, c.height);
    backends::headless::HeadlessGame& game = scene.Game();
    scene.ToWonGame();
    Check(scene, "a won 3x3 game");
    game.Press("RematchButton");
    game.Play(300);
    scene.PlayCells(3, {0, 1, 2, 4, 3, 5, 7, 6, 8});
    Check(scene, "a drawn 3x3 game");
  }
  {
    languages::Scene scene(c.language, c.width, c.height);
    backends::headless::HeadlessGame& game = scene.Game();
    game.Start(screens::layout::kGameView4);
    game.Play(100);
    scene.PlayCells(5, {0, 5, 1, 6, 2, 7, 3});
    Check(scene, "a won 5x5 game");
  }
  {
    // Every message of the toast, on the start screen.
    languages::Scene scene(c.language, c.width, c.height);
    backends::headless::HeadlessGame& game = scene.Game();
    game.Start(screens::layout::kStartView);
    game.Play(100);
    game.Press("PrivacyCloseButton");
    game.Play(300);
    const engine::Language& language = game.GetEngine().GetLanguage();
    auto& toast = game.GetEngine()
                      .Find("Toast", engine::Engine::Search::IncludingHidden)
                      ->GetBehaviour<screens::ToastScript>();
    for (const std::string& message :
         {language.Tr("Your saved options could not be read, so the defaults are in use."),
          language.Tr("Your options could not be saved. They are kept and saved when you next "
                      "leave Options or quit."),
          engine::Filled(language.Tr("Your saved difficulty could not be read, so it is %s for "
                                     "now."),
                         screens::DifficultyWord(language, "MediumButton")),
          engine::Filled(language.Tr("Your difficulty could not be saved. It stays %s and is "
                                     "saved when you next choose one or quit."),
                         screens::DifficultyWord(language, "MediumButton")),
          engine::Filled(language.Tr("No browser could be opened. The policy is at:\n%s"),
                         "/usr/share/tickrow/privacy-policy.html")}) {
      toast.Show(message);
      game.Play(100);
      Check(scene, "the toast \"" + message + "\"");
    }
  }
}

TEST_P(NoTextOverflows, InTheHouseAds) {
  const Case c = GetParam();
  languages::Scene scene(c.language, c.width, c.height);
  backends::headless::HeadlessGame& game = scene.Game();
  houseads::LocalAdNetwork& network = scene.Network();
  game.Start(screens::layout::kStartView);
  game.Play(100);
  game.Press("PrivacyCloseButton");
  game.Play(300);
  // Each banner and each full-screen ad in turn: the network shows the next one each load.
  const engine::AdHandle banner = network.CreateBanner(ads::kBannerAdId, engine::kStandardBanner,
                                                       engine::AdPosition::BottomCentre);
  for (int i = 0; i < 2; ++i) {
    network.Load(banner, {});
    game.Play(100);
    network.ShowBanner(banner);
    game.Play(100);
    Check(scene, "banner " + std::to_string(i + 1));
  }
  const engine::AdHandle interstitial = network.CreateInterstitial(ads::kInterstitialAdId);
  for (int i = 0; i < 2; ++i) {
    network.Load(interstitial, {});
    game.Play(100);
    network.ShowInterstitial(interstitial, [] {});
    game.Play(100);
    Check(scene, "full-screen ad " + std::to_string(i + 1));
    game.Press("AdCloseButton");
    game.Play(100);
  }
}

std::vector<Case> Cases() {
  std::vector<std::string> languages = {"en"};
  for (const std::string& code : app::ShippedLanguages()) languages.push_back(code);
  std::vector<Case> cases;
  for (const std::string& language : languages)
    for (const auto& [width, height] :
         {std::pair{720, 1280}, std::pair{309, 549}, std::pair{1280, 720}, std::pair{549, 309}})
      cases.push_back({language, width, height});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, NoTextOverflows, testing::ValuesIn(Cases()), PrintCase);

}  // namespace
