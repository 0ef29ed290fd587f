// The start screen, the privacy notice, the options and a won 3x3 game in Arabic, Hindi,
// Japanese and German, as the window draws them (offscreen, in software): each of their texts
// is drawn, in its box, and in the language's own words rather than in English. The pictures
// are kept in the build folder (screenshots/) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "backends/sdl/SdlBackend.h"
#include "languages/Scenes.h"

namespace {

using backends::sdl::Screenshot;
using backends::sdl::SdlBackend;

struct View {
  const char* name;
  void (languages::Scene::*reach)();
  std::vector<const char*> texts;  // the elements whose texts it shows
};

const View kViews[] = {
    {"start", &languages::Scene::ToStart, {"PlayButton", "StartOptionsButton", "QuitButton"}},
    {"notice",
     &languages::Scene::ToNotice,
     {"PrivacyTitle", "PrivacySummary", "PrivacyHereButton", "PrivacyCloseButton"}},
    {"options",
     &languages::Scene::ToOptions,
     {"OptionsTitle", "PlayersCaption", "BoardCaption", "SoundCaption", "FirstPlayerCaption",
      "SecondPlayerCaption", "OptionsPrivacyLink"}},
    {"result", &languages::Scene::ToWonGame, {"ModeTitle", "WinnerText", "RematchButton"}},
};

struct Case {
  std::string language;
  const View* view;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.language << " " << c.view->name;
}

class LanguageScreenshot : public testing::TestWithParam<Case> {
 protected:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 800;

  // The view in `language`, drawn in the window.
  Screenshot Shot(const std::string& language, std::map<std::string, engine::Rect>& boxes) {
    languages::Scene scene(language);
    (scene.*GetParam().view->reach)();
    engine::Engine& engine = scene.Game().GetEngine();
    for (const char* name : GetParam().view->texts) boxes[name] = engine.Get(name).WorldRect();
    backend_->Draw(engine.BuildDrawList());
    auto shot = backend_->TakeScreenshot();
    if (!shot) throw std::runtime_error(shot.GetError().message);
    return std::move(*shot);
  }

  void SetUp() override {
    SdlBackend::Options window;
    window.assetsDirectory = TICKROW_ASSETS_DIR;
    window.windowWidth = kWidth;
    window.windowHeight = kHeight;
    window.offscreen = true;
    auto created = SdlBackend::Create(window);
    if (!created) throw std::runtime_error(created.GetError().message);
    backend_ = std::move(*created);
  }

  std::unique_ptr<SdlBackend> backend_;
};

// A rectangle of the design canvas in the window's pixels, less a pixel's edge.
struct Pixels {
  int left, top, right, bottom;
};

Pixels InWindow(const engine::Rect& rect, int width, int height) {
  const float scale = std::min(width / 720.0f, height / 1280.0f);
  const float left = (width - 720 * scale) / 2;
  const float top = (height - 1280 * scale) / 2;
  return {static_cast<int>(left + (rect.Left() + 360) * scale) + 1,
          static_cast<int>(top + (640 - rect.Top()) * scale) + 1,
          static_cast<int>(left + (rect.Right() + 360) * scale) - 1,
          static_cast<int>(top + (640 - rect.Bottom()) * scale) - 1};
}

bool Differ(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3f;
}

TEST_P(LanguageScreenshot, ShowsEveryTextInItsLanguage) {
  const Case c = GetParam();
  std::map<std::string, engine::Rect> boxes, englishBoxes;
  const Screenshot shot = Shot(c.language, boxes);
  const Screenshot english = Shot("en", englishBoxes);
  const std::string folder = std::string(TICKROW_SCREENSHOT_FOLDER);
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(
      SdlBackend::SaveScreenshotPng(shot, folder + "/" + c.language + "-" + c.view->name + ".png")
          .Succeeded());

  for (const char* name : c.view->texts) {
    const Pixels box = InWindow(boxes.at(name), kWidth, kHeight);
    // The text's letters: pixels unlike the box's first one, its background. A translated
    // text is drawn where the English one would be, but in other letters.
    const engine::Color background = shot.At(box.left, box.top);
    int ink = 0, changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        ink += Differ(shot.At(x, y), background);
        changed += Differ(shot.At(x, y), english.At(x, y));
      }
    const int area = (box.right - box.left) * (box.bottom - box.top);
    EXPECT_GT(ink, area / 200) << name << ": no text drawn";
    EXPECT_GT(changed, area / 200) << name << ": drawn as in English";
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* language : {"ar", "hi", "ja", "de"})
    for (const View& view : kViews) cases.push_back({language, &view});
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.language + "_" + info.param.view->name;
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, LanguageScreenshot, testing::ValuesIn(Cases()), CaseName);

}  // namespace
