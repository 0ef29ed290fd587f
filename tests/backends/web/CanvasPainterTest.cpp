// The browser's painter, on a surface that records what it is asked to draw: the same
// letterbox, picture fitting, text placement and focus ring as the desktop window.

#include <gtest/gtest.h>

#include <sstream>

#include "backends/web/CanvasPainter.h"
#include "support/TextWidth.h"

namespace {

using backends::web::FontMetrics;
using backends::web::PaintFrame;
using backends::web::PixelSize;
using backends::web::Surface;
using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::ImageDraw;
using engine::PixelRect;
using engine::TextDraw;

// The expected strings in the tests are written in this form, x,y then width x height, so a change
// here changes them all.
std::string Show(const PixelRect& r) {
  std::ostringstream out;
  out << r.x << "," << r.y << " " << r.width << "x" << r.height;
  return out.str();
}

// Ten pixels a character; a line 20 pixels high with its baseline 15 below its top.
class RecordingSurface final : public Surface {
 public:
  explicit RecordingSurface(PixelSize size) : size_(size) {}
  PixelSize Size() override { return size_; }
  void Clip(const PixelRect& rect) override { calls.push_back("clip " + Show(rect)); }
  void Unclip() override { calls.push_back("unclip"); }
  // The colour is not recorded, so these tests cannot notice a wrong one. The radius loses its
  // fraction, and 18.9 would be recorded as r18.
  void Fill(const PixelRect& rect, float radius, Color) override {
    calls.push_back("fill " + Show(rect) + " r" + std::to_string(static_cast<int>(radius)));
  }
  void Outline(const PixelRect& rect, float radius, float stroke, Color) override {
    calls.push_back("outline " + Show(rect) + " r" + std::to_string(static_cast<int>(radius)) +
                    " s" + std::to_string(static_cast<int>(stroke)));
  }
  PixelSize PictureSize(const std::string&, PixelSize box) override {
    // A 2:1 picture, fitted into the box.
    const int width = std::min(box.width, 2 * box.height);
    return {width, width / 2};
  }
  void Picture(const std::string& name, const PixelRect& rect, Color) override {
    calls.push_back("picture " + name + " " + Show(rect));
  }
  // Size and weight are ignored, so expected positions follow from the number of characters alone.
  float TextWidth(std::string_view text, int, bool) override {
    return static_cast<float>(testing_support::TenPerCharacter(text));
  }
  FontMetrics Metrics(int, bool) override { return {15, 20}; }
  void Text(const std::string& text, float x, float baseline, int pixels, bool, Color) override {
    // A stream prints a whole float without decimals, as 340, but would show a fraction, so a text
    // position off the pixel grid fails the comparison.
    std::ostringstream out;
    out << "text \"" << text << "\" at " << x << "," << baseline << " " << pixels << "px";
    calls.push_back(out.str());
  }

  // Calls are kept in the order they were made, and the tests depend on that order.
  std::vector<std::string> calls;

 private:
  PixelSize size_;
};

// On 720 x 1280 output pixels a design unit is a pixel, and (0, 0) is at (360, 640).
std::vector<std::string> Paint(const DrawList& list, PixelSize output = {720, 1280}) {
  RecordingSurface surface(output);
  PaintFrame(list, surface);
  return surface.calls;
}

// Even an empty list makes four calls: fill the output, fill the canvas, clip, unclip. What the
// items draw therefore starts at index 3 and ends before the last call, which the other tests
// count on.
TEST(CanvasPainter, LetterboxesTheCanvasBetweenBarsAndClipsToIt) {
  const auto calls = Paint({}, {1000, 1280});
  EXPECT_EQ(calls, (std::vector<std::string>{"fill 0,0 1000x1280 r0", "fill 140,0 720x1280 r0",
                                             "clip 140,0 720x1280", "unclip"}));
}

TEST(CanvasPainter, APictureKeepsItsProportionsInTheMiddleOfItsRectangle) {
  // The first square spans 260,540 to 460,740. The 200 x 100 picture leaves 100 pixels of its
  // height free, half of them above, hence y 590. The second item names no picture and becomes a
  // plain fill, its radius of 30 cut to 20, half of its height of 40.
  const DrawList list{{{{0, 0}, {200, 200}}, nullptr, ImageDraw{{"pictures/logo"}, {}, 0}},
                      {{{0, 0}, {100, 40}}, nullptr, ImageDraw{{}, {}, 30}}};
  const auto calls = Paint(list);
  // Stops the test before the indexing below could run past the end.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[3], "picture pictures/logo 260,590 200x100");
  EXPECT_EQ(calls[4], "fill 310,620 100x40 r20") << "corners at most half the shorter side";
}

struct TextCase {
  const char* name;
  TextDraw text;
  // Only the calls made for the text, without those that open and close the frame.
  std::vector<std::string> drawn;
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const TextCase& printed, std::ostream* out) {
  *out << printed.name;
}

class CanvasPainterText : public testing::TestWithParam<TextCase> {};

TEST_P(CanvasPainterText, SitsWhereTheWindowPutsIt) {
  const TextCase c = GetParam();
  const auto calls = Paint({{{{0, 0}, {100, 60}}, nullptr, c.text}});
  // Drops the two fills and the clip at the front and the unclip at the end.
  const std::vector<std::string> drawn(calls.begin() + 3, calls.end() - 1);
  EXPECT_EQ(drawn, c.drawn);
}

// Text of 20 design units.
TextDraw Text(std::string text, engine::TextAlign align, bool caret = false, float padding = 0,
              bool wrap = false) {
  TextDraw draw;
  draw.text = std::move(text);
  draw.fontSize = 20;
  draw.align = align;
  draw.caret = caret;
  draw.padding = padding;
  draw.wrap = wrap;
  return draw;
}

constexpr auto kLeft = engine::TextAlign::Left;

// Tick is 40 wide, so it starts at 360 - 20 = 340. Tickrow rules needs 130 of the 100 available
// and is cut to ten characters, ellipsis included. After Ann, which ends at 350, the caret stands
// 2 pixels on; in an empty field it stands at the padding itself. We keep no fills exactly 100, so
// with a caret to make room for, the word no moves to the second line and the caret lands at 310 +
// 70 + 2 = 382.
INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasPainterText,
    testing::Values(
        TextCase{"CentredInTheMiddle",
                 Text("Tick", engine::TextAlign::Centre),
                 {"text \"Tick\" at 340,645 20px"}},
        TextCase{"ShortenedWithAnEllipsis",
                 Text("Tickrow rules", kLeft),
                 {"text \"Tickrow r…\" at 310,645 20px"}},
        TextCase{"CaretAfterTheText",
                 Text("Ann", kLeft, true, 10),
                 {"text \"Ann\" at 320,645 20px", "fill 352,630 3x20 r0"}},
        TextCase{"CaretAloneInAnEmptyField", Text("", kLeft, true, 10), {"fill 320,630 3x20 r0"}},
        TextCase{"AParagraphReadsFromTheTop",
                 Text("We keep no data", kLeft, false, 0, true),
                 {"text \"We keep no\" at 310,625 20px", "text \"data\" at 310,645 20px"}},
        TextCase{"AParagraphsCaretOnItsLastLine",
                 Text("We keep no data", kLeft, true, 0, true),
                 {"text \"We keep\" at 310,625 20px", "text \"no data\" at 310,645 20px",
                  "fill 382,630 3x20 r0"}}),
    [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST(CanvasPainter, TheFocusRingGoesAroundTheElementWithAGap) {
  // The element spans 310,610 to 410,670 and the ring lies 10 pixels outside it on each side. Its
  // radius grows by the same 10, from 8 to 18, so the corners stay concentric.
  const auto calls = Paint({{{{0, 0}, {100, 60}}, nullptr, engine::FocusRingDraw{8}}});
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[3], "outline 300,600 120x80 r18 s4");
}

}  // namespace
