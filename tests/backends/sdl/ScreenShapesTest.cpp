// Every screen in windows of the phones' and the desktop's shapes, drawn by the real renderer
// (offscreen): the background reaches every edge of the window, each part of the screen is
// drawn inside the window where the element tree says, and no two of them overlap. Each frame
// is kept in screen-shapes/ beside the test, as a table of the screens in every shape.

#include <gtest/gtest.h>

#include <filesystem>

#include "SdlGame.h"
#include "support/ScreenShapes.h"

namespace {

using namespace sdltest;
using engine::palette::kNavy;
using testing_support::ScreenShape;
using testing_support::ShapeCase;

class ScreenInShape : public testing::TestWithParam<ShapeCase>, public testing_support::TestPlayer {
 protected:
  ScreenInShape() {
    const ScreenShape& shape = GetParam().shape;
    auto created = SdlBackend::Create(OffscreenOptions(shape.width, shape.height));
    if (!created) throw std::runtime_error(created.GetError().message);
    backend = std::move(*created);
    EnterLobby();
  }

  std::unique_ptr<SdlBackend> backend;
};

TEST_P(ScreenInShape, FillsTheWindowWithEveryPartInsideAndApart) {
  const ShapeCase& c = GetParam();
  engine::Engine& engine = game().GetEngine();
  backend->PumpEvents(engine);  // the engine lays the screens out for the window's output
  c.screen.open(*this);
  game().Frame();
  backend->Draw(engine.BuildDrawList());
  const auto taken = backend->TakeScreenshot();
  ASSERT_TRUE(taken) << taken.GetError().message;
  const Screenshot& frame = *taken;
  ASSERT_EQ(frame.width, c.shape.width);
  ASSERT_EQ(frame.height, c.shape.height);

  // The screen's background, however dark a shade lies over it, in the corners and halfway
  // along the edges.
  const auto background = [](Color seen) {
    return Near(seen, kNavy, 0.035f) ||
           (seen.b > seen.r && seen.b > seen.g && seen.r < 0.2f && seen.b < 0.4f);
  };
  const int right = frame.width - 2;
  const int bottom = frame.height - 2;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1},
                                                             {right, 1},
                                                             {1, bottom},
                                                             {right, bottom},
                                                             {1, frame.height / 2},
                                                             {right, frame.height / 2},
                                                             {frame.width / 2, 1},
                                                             {frame.width / 2, bottom}})
    EXPECT_TRUE(background(frame.At(x, y)))
        << "at " << x << ", " << y << ": " << Describe(frame.At(x, y));

  for (const std::string& wrong : testing_support::Misplaced(engine, c.screen.parts))
    ADD_FAILURE() << wrong;
  const engine::Letterbox view(frame.width, frame.height);
  for (const char* part : c.screen.parts) {
    const engine::Element* element = engine.Find(part);
    if (!element) continue;
    const engine::PixelRect box = view.Snap(element->WorldRect());
    const Region region{box.x, box.y, box.x + box.width, box.y + box.height};
    EXPECT_GT(FindPixels(frame, region, [&](Color seen) { return !background(seen); }).count, 0)
        << part << " is not drawn where it stands";
  }

  namespace fs = std::filesystem;
  fs::create_directories("screen-shapes");
  const char* renderer = std::getenv("TICKROW_RENDERER");
  const std::string file = std::string("screen-shapes/") + (renderer ? renderer : "any") + "-" +
                           c.shape.name + "-" + c.screen.name + ".png";
  EXPECT_TRUE(SdlBackend::SaveScreenshotPng(frame, file).Succeeded()) << file;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenInShape, testing::ValuesIn(testing_support::ShapeCases()),
                         testing_support::ShapeCaseName());

}  // namespace
