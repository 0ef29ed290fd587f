// Every text, mark and icon of every screen, in windows of the phones' and the desktop's shapes,
// drawn by the real renderer (offscreen), measured as a player sees it: the text's size in
// pixels (its font size at the window's scale) and its contrast against what lies under it.
// The frame is drawn once with everything and once without the texts, marks and icons: the
// pixels that differ are a part's ink, and the frame without them is what lies under it. The
// contrast is that of the ink's strongest pixel (its core, which antialiasing leaves whole)
// against the middle colour of what lies under the ink. Each text must be at least 12 pixels
// and meet 4.5:1 (3:1 for large text: 24 pixels, or 18.66 in bold); marks and icons, which a
// player must make out too, 3:1. Screens are measured at rest (with reduced motion), and what
// needs no contrast is listed but not held to it: a control that takes no presses, and what lies
// under a shade that takes every press (the notice's, the result's), as it waits for the player
// to deal with what is on the shade. Every measure is written to readability/ beside the test, a
// list per window, and a shortfall fails with its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdlGame.h"
#include "engine/TextLayout.h"
#include "support/ScreenShapes.h"

namespace {

using namespace sdltest;
using testing_support::ShapeCase;

// A mark on the board or beside a name. A cell takes no presses once it has one, and looks the
// same: its mark is held to its contrast whatever the cell takes.
bool IsMark(const engine::Element& e) {
  return e.Name() == "PlayerImage" || e.Name() == "ComputerImage" || e.Name().starts_with("Button");
}

// The parts whose ink a player must make out: every text, the marks (in the cells and beside
// the names), the icons on the round buttons and the switches' knobs. The logo and the ads'
// art are pictures to look at, with their words in texts beside them.
bool Measured(const engine::DrawItem& item) {
  if (std::holds_alternative<engine::TextDraw>(item.what))
    return !std::get<engine::TextDraw>(item.what).text.empty();
  const auto* image = std::get_if<engine::ImageDraw>(&item.what);
  if (!image || image->picture.name.empty() || !item.element) return false;
  const std::string& name = item.element->Name();
  const auto endsWith = [&](std::string_view end) {
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return IsMark(*item.element) || endsWith("Icon") || endsWith("Knob");
}

struct Measure {
  std::string what;  // the element's name, and a text's words
  bool text = false;
  float pixels = 0;  // a text's font size in the window's pixels
  bool large = false;
  float contrast = 0;
  float least = 0;     // the contrast it must meet
  std::string exempt;  // why it needs none, if it needs none
};

// Whether a later item of the list is a shade over the whole canvas (the notice's, the
// result's), which takes every press: what lies under it waits until it is gone.
bool UnderAShade(const engine::DrawList& list, std::size_t i, const engine::Rect& canvas) {
  for (std::size_t j = i + 1; j < list.size(); ++j) {
    const auto* fill = std::get_if<engine::ImageDraw>(&list[j].what);
    const engine::Rect& over = list[j].rect;
    if (fill && fill->picture.Empty() && fill->color.a > 0 && fill->color.a < 1 &&
        over.Left() <= canvas.Left() && over.Right() >= canvas.Right() &&
        over.Bottom() <= canvas.Bottom() && over.Top() >= canvas.Top())
      return true;
  }
  return false;
}

class Readability : public testing::TestWithParam<ShapeCase>, public testing_support::TestPlayer {
 protected:
  Readability() {
    auto created =
        SdlBackend::Create(OffscreenOptions(GetParam().shape.width, GetParam().shape.height));
    if (!created) throw std::runtime_error(created.GetError().message);
    backend = std::move(*created);
    EnterLobby();
  }

  Screenshot Draw(const engine::DrawList& list) {
    backend->Draw(list);
    auto taken = backend->TakeScreenshot();
    if (!taken) throw std::runtime_error(taken.GetError().message);
    return std::move(*taken);
  }

  std::unique_ptr<SdlBackend> backend;
};

TEST_P(Readability, EveryTextMarkAndIconIsLargeAndStrongEnough) {
  const ShapeCase& c = GetParam();
  engine::Engine& engine = game().GetEngine();
  backend->PumpEvents(engine);  // the engine lays the screens out for the window's output
  engine.SetReducedMotion(true);
  c.screen.open(*this);
  game().Frame();
  const engine::DrawList list = engine.BuildDrawList();
  engine::DrawList under;
  for (const engine::DrawItem& item : list)
    if (!Measured(item)) under.push_back(item);
  const Screenshot whole = Draw(list);
  const Screenshot bare = Draw(under);
  const engine::Letterbox& view = engine.View();

  std::vector<Measure> measures;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::DrawItem& item = list[i];
    if (!Measured(item)) continue;
    Measure m;
    m.what = item.element ? item.element->Name() : "?";
    const engine::Element* control = item.element;
    while (control && !control->FindButton()) control = control->Parent();
    if (control && !IsMark(*item.element) &&
        engine.StateOf(*control) == engine::ButtonState::Disabled)
      m.exempt = "takes no presses";
    if (UnderAShade(list, i, engine.Canvas())) m.exempt = "under a shade that takes every press";
    if (const auto* text = std::get_if<engine::TextDraw>(&item.what)) {
      m.text = true;
      m.what += " \"" + text->text + "\"";
      m.pixels = static_cast<float>(engine::FontPixels(text->fontSize, view.Scale()));
      m.large = m.pixels >= 24 || (text->bold && m.pixels >= 18.66f);
    }
    m.least = m.text && !m.large ? 4.5f : 3.0f;
    // The ink: the pixels of the part's box that it changes.
    const engine::PixelRect box = view.Snap(item.rect);
    std::vector<std::pair<int, int>> ink;
    for (int y = std::max(0, box.y); y < std::min(whole.height, box.y + box.height); ++y)
      for (int x = std::max(0, box.x); x < std::min(whole.width, box.x + box.width); ++x)
        if (!Near(whole.At(x, y), bare.At(x, y), 0.02f)) ink.emplace_back(x, y);
    if (ink.empty()) continue;  // wholly under something else, or off the window
    // What lies under the ink: the colour of middle luminance among its pixels.
    std::vector<Color> below;
    for (const auto& [x, y] : ink) below.push_back(bare.At(x, y));
    std::nth_element(below.begin(), below.begin() + static_cast<std::ptrdiff_t>(below.size() / 2),
                     below.end(), [](Color a, Color b) { return Luminance(a) < Luminance(b); });
    const Color background = below[below.size() / 2];
    for (const auto& [x, y] : ink)
      m.contrast = std::max(m.contrast, Contrast(whole.At(x, y), background));
    measures.push_back(std::move(m));
  }
  ASSERT_FALSE(measures.empty());

  std::ostringstream listed;
  for (const Measure& m : measures) {
    std::ostringstream line;
    line.precision(3);
    line << m.what << ": ";
    if (m.text) line << m.pixels << " px" << (m.large ? " (large)" : "") << ", ";
    line << m.contrast << ":1";
    if (m.exempt.empty()) {
      line << " (at least " << m.least << ":1)";
      EXPECT_GE(m.contrast, m.least) << line.str();
    } else {
      line << " (" << m.exempt << ")";
    }
    if (m.text) {
      EXPECT_GE(m.pixels, 12.0f) << line.str();
    }
    listed << line.str() << "\n";
  }
  namespace fs = std::filesystem;
  fs::create_directories("readability");
  const char* renderer = std::getenv("TICKROW_RENDERER");
  std::ofstream(std::string("readability/") + (renderer ? renderer : "any") + "-" + c.shape.name +
                "-" + c.screen.name + ".txt")
      << listed.str();
}

// The keyboard's focus ring, on each control the Tab key reaches in turn: its ink against what
// lies around the control, at 3:1 or more.
TEST_P(Readability, TheFocusRingStandsOutAroundEveryControl) {
  engine::Engine& engine = game().GetEngine();
  backend->PumpEvents(engine);
  engine.SetReducedMotion(true);
  GetParam().screen.open(*this);
  std::vector<const engine::Element*> seen;
  for (int press = 0; press < 12; ++press) {
    game().Key(engine::Key::Tab);
    game().Frame();
    const engine::DrawList list = engine.BuildDrawList();
    const auto ring = std::find_if(list.begin(), list.end(), [](const engine::DrawItem& item) {
      return std::holds_alternative<engine::FocusRingDraw>(item.what);
    });
    if (ring == list.end()) break;  // nothing here takes the focus
    if (std::find(seen.begin(), seen.end(), ring->element) != seen.end()) break;  // round again
    seen.push_back(ring->element);
    engine::DrawList bare = list;
    bare.erase(bare.begin() + (ring - list.begin()));
    const Screenshot with = Draw(list);
    const Screenshot without = Draw(bare);
    const engine::PixelRect box =
        engine.View()
            .FocusRing(ring->rect, std::get<engine::FocusRingDraw>(ring->what).cornerRadius)
            .box;
    std::vector<std::pair<int, int>> ink;
    for (int y = std::max(0, box.y); y < std::min(with.height, box.y + box.height); ++y)
      for (int x = std::max(0, box.x); x < std::min(with.width, box.x + box.width); ++x)
        if (!Near(with.At(x, y), without.At(x, y), 0.02f)) ink.emplace_back(x, y);
    if (ink.empty()) continue;
    std::vector<Color> around;
    for (const auto& [x, y] : ink) around.push_back(without.At(x, y));
    std::nth_element(around.begin(),
                     around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end(),
                     [](Color a, Color b) { return Luminance(a) < Luminance(b); });
    float contrast = 0;
    for (const auto& [x, y] : ink)
      contrast = std::max(contrast, Contrast(with.At(x, y), around[around.size() / 2]));
    EXPECT_GE(contrast, 3.0f) << "the ring around " << ring->element->Name();
  }
  // Every screen but the intro has a control to reach.
  if (std::string_view(GetParam().screen.name) != "Intro") {
    EXPECT_FALSE(seen.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Readability, testing::ValuesIn(testing_support::ShapeCases()),
                         testing_support::ShapeCaseName());

}  // namespace
