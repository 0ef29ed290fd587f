// The frame's painter, on a surface that records what it is asked to draw: the letterbox,
// picture fitting, text placement and focus ring every backend shows, what hides what, and
// which parts of a frame are painted again when the next list differs.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/Paint.h"
#include "support/TextWidth.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::FontMetrics;
using engine::FramePainter;
using engine::ImageDraw;
using engine::PaintFrame;
using engine::PixelRect;
using engine::PixelSize;
using engine::Rect;
using engine::Surface;
using engine::TextDraw;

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
  void Picture(const std::string& name, PixelSize box, const PixelRect& rect, Color) override {
    calls.push_back("picture " + name + " " + Show(rect));
    madeIn.push_back(box);
  }
  float TextWidth(std::string_view text, int, bool) override {
    return static_cast<float>(testing_support::TenPerCharacter(text));
  }
  FontMetrics Metrics(int, bool) override { return {15, 20}; }
  void Text(const std::string& text, float x, float baseline, int pixels, bool, Color,
            bool) override {
    std::ostringstream out;
    out << "text \"" << text << "\" at " << x << "," << baseline << " " << pixels << "px";
    calls.push_back(out.str());
  }

  std::vector<std::string> calls;
  std::vector<PixelSize> madeIn;  // the box each picture was made for
  PixelSize size_;
};

// On 720 x 1280 output pixels a design unit is a pixel, and (0, 0) is at (360, 640).
std::vector<std::string> Paint(const DrawList& list, PixelSize output = {720, 1280}) {
  RecordingSurface surface(output);
  PaintFrame(list, surface);
  return surface.calls;
}

// Past 21:9 the canvas stops growing: 1000 x 300 pixels show 1680 x 720 units, 700 pixels wide.
TEST(PaintFrame, LetterboxesTheCanvasBetweenBarsAndClipsToIt) {
  const auto calls = Paint({}, {1000, 300});
  EXPECT_EQ(calls, (std::vector<std::string>{"fill 0,0 1000x300 r0", "fill 150,0 700x300 r0",
                                             "clip 150,0 700x300", "unclip"}));
}

TEST(PaintFrame, APictureKeepsItsProportionsInTheMiddleOfItsRectangle) {
  const DrawList list{{{{0, 0}, {200, 200}}, nullptr, ImageDraw{{"pictures/logo"}, {}, 0}},
                      {{{0, 0}, {100, 40}}, nullptr, ImageDraw{{}, {}, 30}}};
  const auto calls = Paint(list);
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[3], "picture pictures/logo 260,590 200x100");
  EXPECT_EQ(calls[4], "fill 310,620 100x40 r20") << "corners at most half the shorter side";
}

// A picture drawn at half its size for a moment is made at its size at rest and stretched.
TEST(PaintFrame, APictureDrawnShrunkIsStretchedFromItsSizeAtRest) {
  RecordingSurface surface({720, 1280});
  PaintFrame({{{{0, 0}, {100, 100}}, nullptr, ImageDraw{{"pictures/logo"}, {}, 0, 0.5f}}}, surface);
  ASSERT_EQ(surface.madeIn.size(), 1u);
  EXPECT_EQ(surface.madeIn[0], (PixelSize{200, 200}));
  EXPECT_EQ(surface.calls[3], "picture pictures/logo 310,615 100x50");
}

struct TextCase {
  const char* name;
  TextDraw text;
  std::vector<std::string> drawn;
};

void PrintTo(const TextCase& printed, std::ostream* out) {
  *out << printed.name;
}

class PaintFrameText : public testing::TestWithParam<TextCase> {};

TEST_P(PaintFrameText, SitsWhereTheWindowPutsIt) {
  const TextCase c = GetParam();
  const auto calls = Paint({{{{0, 0}, {100, 60}}, nullptr, c.text}});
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

INSTANTIATE_TEST_SUITE_P(
    Lines, PaintFrameText,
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

TEST(PaintFrame, TheFocusRingGoesAroundTheElementWithAGap) {
  const auto calls = Paint({{{{0, 0}, {100, 60}}, nullptr, engine::FocusRingDraw{8}}});
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[3], "outline 300,600 120x80 r18 s4");
}

// ---- What hides what ----------------------------------------------------------------------

// A filled rectangle of the design canvas, drawn in `color` with corners of `radius`.
DrawItem Panel(Rect rect, Color color = {1, 1, 1, 1}, float radius = 0) {
  return {rect, nullptr, ImageDraw{{}, color, radius}};
}

const Rect kWholeCanvas{{0, 0}, {720, 1280}};
const Rect kSmall{{0, 0}, {100, 40}};  // at 310,620 100x40

struct HidingCase {
  const char* name;
  DrawItem top;  // over a small panel
  bool hides;
};

void PrintTo(const HidingCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Hiding : public testing::TestWithParam<HidingCase> {};

// Only an opaque rectangle with square corners over the whole canvas hides what is under it:
// painting starts there, without the canvas under it.
TEST_P(Hiding, PaintingStartsAtTheLastOpaqueRectangleOverTheWholeCanvas) {
  const HidingCase c = GetParam();
  const auto calls = Paint({Panel(kSmall), c.top});
  if (c.hides) {
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], "clip 0,0 720x1280") << "no canvas under the top panel";
    EXPECT_NE(calls[2], "fill 310,620 100x40 r0") << "the top panel alone";
  } else {
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[1], "fill 0,0 720x1280 r0") << "the canvas";
    EXPECT_EQ(calls[3], "fill 310,620 100x40 r0") << "the panel under the top one";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tops, Hiding,
    testing::Values(HidingCase{"Opaque", Panel(kWholeCanvas), true},
                    HidingCase{"Larger", Panel({{0, 0}, {900, 1500}}), true},
                    HidingCase{"SeeThrough", Panel(kWholeCanvas, {1, 1, 1, 0.99f}), false},
                    HidingCase{"RoundedCorners", Panel(kWholeCanvas, {1, 1, 1, 1}, 4), false},
                    HidingCase{"SmallerThanTheCanvas", Panel({{0, 0}, {720, 1200}}), false},
                    HidingCase{"APicture",
                               {kWholeCanvas, nullptr, ImageDraw{{"pictures/logo"}, {1, 1, 1, 1}}},
                               false}),
    [](const testing::TestParamInfo<HidingCase>& param) { return std::string(param.param.name); });

// ---- Frame after frame --------------------------------------------------------------------

// A painter that has painted `first` whole on a 720 x 1280 surface, and what it paints next.
struct NextFrame {
  std::vector<PixelRect> painted;
  std::vector<std::string> calls;
};

NextFrame PaintAfter(const DrawList& first, const DrawList& next) {
  RecordingSurface surface({720, 1280});
  FramePainter painter;
  painter.Paint(first, surface);
  surface.calls.clear();
  NextFrame frame;
  frame.painted = painter.Paint(next, surface);
  frame.calls = surface.calls;
  return frame;
}

std::vector<std::string> Shown(const std::vector<PixelRect>& areas) {
  std::vector<std::string> shown;
  for (const PixelRect& area : areas) shown.push_back(Show(area));
  return shown;
}

const Rect kLeftBox{{-200, 0}, {100, 40}};   // at 110,620 100x40
const Rect kRightBox{{200, 0}, {100, 40}};   // at 510,620 100x40
const Rect kOverLeft{{-180, 0}, {100, 40}};  // at 130,620 100x40, over the left box
const Color kRed{1, 0, 0, 1};
const Color kHalfRed{1, 0, 0, 0.5f};

// Text of 20 units in a box of 100 x 10 at the middle of the canvas (310,635 100x10): its line
// of 20 pixels reaches above and below the box (to 630 and 650).
DrawItem ShortLine(std::string text) {
  return {{{0, 0}, {100, 10}}, nullptr, Text(std::move(text), engine::TextAlign::Centre)};
}

struct ChangeCase {
  const char* name;
  DrawList before;
  DrawList after;
  std::vector<std::string> painted;
};

void PrintTo(const ChangeCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Changes : public testing::TestWithParam<ChangeCase> {};

// Every part painted again is painted as a whole frame would be there: the canvas, then every
// item that touches it, clipped to it; the list shows only parts where something changed.
TEST_P(Changes, ArePaintedWhereTheListsDifferAndOnlyThere) {
  const ChangeCase c = GetParam();
  const NextFrame frame = PaintAfter(c.before, c.after);
  EXPECT_EQ(Shown(frame.painted), c.painted);
  std::vector<std::string> clipped;
  for (const std::string& call : frame.calls)
    if (call.starts_with("clip ")) clipped.push_back(call.substr(5));
  EXPECT_EQ(clipped, c.painted) << "each part clipped to itself";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Changes,
    testing::Values(
        ChangeCase{"Unchanged",
                   {Panel(kLeftBox), Panel(kRightBox)},
                   {Panel(kLeftBox), Panel(kRightBox)},
                   {}},
        ChangeCase{
            "Moved", {Panel(kLeftBox)}, {Panel(kRightBox)}, {"110,620 100x40", "510,620 100x40"}},
        ChangeCase{"MovedOverItself", {Panel(kLeftBox)}, {Panel(kOverLeft)}, {"110,620 120x40"}},
        ChangeCase{"Recoloured",
                   {Panel(kLeftBox), Panel(kRightBox)},
                   {Panel(kLeftBox, kRed), Panel(kRightBox)},
                   {"110,620 100x40"}},
        ChangeCase{
            "Added", {Panel(kLeftBox)}, {Panel(kLeftBox), Panel(kRightBox)}, {"510,620 100x40"}},
        ChangeCase{
            "Removed", {Panel(kLeftBox), Panel(kRightBox)}, {Panel(kRightBox)}, {"110,620 100x40"}},
        ChangeCase{"InsertedAmongOthers",
                   {Panel(kLeftBox), Panel(kRightBox), Panel(kSmall)},
                   {Panel(kLeftBox), Panel(kOverLeft, kRed), Panel(kRightBox), Panel(kSmall)},
                   {"130,620 100x40"}},
        // The same two items the other way round look otherwise where they overlap, which
        // lies inside the one that went from under the other to over it.
        ChangeCase{"SwappedOver",
                   {Panel(kLeftBox, kHalfRed), Panel(kOverLeft)},
                   {Panel(kOverLeft), Panel(kLeftBox, kHalfRed)},
                   {"110,620 100x40"}},
        ChangeCase{"TextWhereItsLineReaches",
                   {ShortLine("Tick")},
                   {ShortLine("Tock")},
                   {"310,619 100x42"}}),
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST(FramePainter, RepaintsAPartFromWhatHidesItAndLeavesOutWhatDoesNotTouchIt) {
  const DrawItem board = Panel({{0, 0}, {600, 200}});  // at 60,540 600x200, opaque
  const DrawList before{Panel(kLeftBox), board, Panel(kLeftBox, kRed), Panel(kRightBox)};
  const DrawList after{Panel(kLeftBox), board, Panel(kOverLeft, kRed), Panel(kRightBox)};
  const NextFrame frame = PaintAfter(before, after);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"clip 110,620 120x40", "fill 60,540 600x200 r0",
                                                   "fill 130,620 100x40 r0", "unclip"}));
}

TEST(FramePainter, PaintsAllOfTheFirstFrameAndNothingOfAListThatDidNotChange) {
  RecordingSurface surface({720, 1280});
  FramePainter painter;
  const DrawList list{Panel(kLeftBox)};
  EXPECT_EQ(Shown(painter.Paint(list, surface)), (std::vector<std::string>{"0,0 720x1280"}));
  EXPECT_EQ(surface.calls, Paint(list));
  surface.calls.clear();
  EXPECT_TRUE(painter.Paint(list, surface).empty());
  EXPECT_TRUE(surface.calls.empty());
  EXPECT_EQ(painter.Shown().size(), 1u);
}

// A surface that lost its pixels, or is of another size now, is painted whole.
TEST(FramePainter, PaintsAllAgainAfterForgetAndWhenTheSizeChanges) {
  RecordingSurface surface({720, 1280});
  FramePainter painter;
  const DrawList list{Panel(kLeftBox)};
  painter.Paint(list, surface);
  painter.Forget();
  EXPECT_EQ(Shown(painter.Paint(list, surface)), (std::vector<std::string>{"0,0 720x1280"}));
  surface.size_ = {1000, 1280};
  surface.calls.clear();
  EXPECT_EQ(Shown(painter.Paint(list, surface)), (std::vector<std::string>{"0,0 1000x1280"}));
  EXPECT_EQ(surface.calls, Paint(list, {1000, 1280}));
}

}  // namespace
