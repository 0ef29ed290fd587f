/*
 * Opens, sizes and closes the game's window, and turns points between the window's coordinates and
 * the game's canvas. Open makes the window, DrawWith hands over its renderer, and Close, which the
 * destructor also runs, gives both up. The sizing methods share MinimumFor, which picks the
 * smallest size by the window's shape, and Fullscreen, which tells them when to leave the size
 * alone. The point conversions read the window and output sizes afresh at each call, so they hold
 * after a resize or a move to another display.
 */
#include "backends/sdl/Window.h"

#include <SDL.h>

#include <algorithm>

#include "backends/sdl/Desktop.h"
#include "engine/Report.h"

namespace backends::sdl {

using engine::Error;
using engine::Letterbox;
using engine::Report;
using engine::Status;
using engine::Vec2;

namespace {

// The smallest window shows the design size at 12/28 of itself: below that the smallest text
// of the screens (28 units) would be under 12 pixels high, too small to read. A window wider
// than tall shows the design size turned, so its smallest size is turned too.
constexpr float kSmallestScale = 12.0f / 28;
// The cast drops the fraction, so the 1 added keeps the minimum from falling below the scale.
constexpr int kMinimumWidth = static_cast<int>(engine::kCanvasWidth * kSmallestScale) + 1;
constexpr int kMinimumHeight = static_cast<int>(engine::kCanvasHeight * kSmallestScale) + 1;

// A square window counts as upright, since only a width greater than the height turns the minimum.
WindowSize MinimumFor(int width, int height) {
  return width > height ? WindowSize{kMinimumHeight, kMinimumWidth}
                        : WindowSize{kMinimumWidth, kMinimumHeight};
}

}  // namespace

// The smaller of the two ratios makes both sides fit: 800 x 1600 in a room of 1920 x 1200 gives
// min(2.4, 0.75), so 600 x 1200. In a room of 400 x 400 the scale is 0.25, and 200 x 400 is raised
// to 309 x 549: the minimum wins over both the room and the shape.
WindowSize FittedWindow(WindowSize wanted, WindowSize room) {
  if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
  const float scale = std::min(static_cast<float>(room.width) / static_cast<float>(wanted.width),
                               static_cast<float>(room.height) / static_cast<float>(wanted.height));
  const auto scaled = [&](int size, int smallest) {
    return std::max(smallest, static_cast<int>(static_cast<float>(size) * scale));
  };
  const WindowSize smallest = MinimumFor(wanted.width, wanted.height);
  return {scaled(wanted.width, smallest.width), scaled(wanted.height, smallest.height)};
}

GameWindow::~GameWindow() {
  Close();
}

Status GameWindow::Open(const std::string& title, WindowSize size, std::uint32_t flags) {
  window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | flags);
  // SDL_GetError holds the latest failure, so it is read before any other SDL call is made.
  if (!window_) return Error{std::string("cannot open the game's window: ") + SDL_GetError()};
  const WindowSize smallest = MinimumFor(size.width, size.height);
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  return {};
}

// Takes ownership of the renderer. The one held before is destroyed first, so the new one must be
// a different renderer.
void GameWindow::DrawWith(SDL_Renderer* renderer) {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = renderer;
}

// Both pointers end up null, so closing twice, as by hand and then in the destructor, does no
// harm.
void GameWindow::Close() {
  DrawWith(nullptr);
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void GameWindow::FitIntoDisplay(WindowSize wanted) {
  if (!DesktopDriver(SDL_GetCurrentVideoDriver())) return;  // no screen to fit
  // SDL gives a negative index when it cannot tell the display; the first display is then used.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  constexpr int kFrameAllowance = 48;
  // The allowance comes off the height alone: 1080 free units leave 1032 for the window under a
  // window manager.
  const int frame = DesktopManagesWindows(*window_) ? kFrameAllowance : 0;
  const WindowSize fitted = FittedWindow(wanted, {usable.w, usable.h - frame});
  if (fitted == wanted) return;
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  // Centred anew, since the place chosen at opening was for the larger size. SDL's macro yields an
  // unsigned value, hence the casts.
  SDL_SetWindowPosition(window_, static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                        static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
}

// A window enlarged by hand has no full-screen flag in SDL, so sizedByHand_ answers for it.
bool GameWindow::Fullscreen() const {
  return sizedByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// SDL is not relied on to bring the size back: without a window manager it keeps the full
// screen's.
bool GameWindow::ToggleFullscreen() {
  if (!Fullscreen()) {
    // Read before anything changes, because afterwards SDL would give the full-screen place and
    // size.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    if (DesktopManagesWindows(*window_)) {
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Report(std::string("cannot change to full screen: ") + SDL_GetError());
    } else {
      SDL_Rect display;
      // Asked before the window is touched, so that a failure here leaves it as it was.
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
        Report(std::string("cannot change to full screen: ") + SDL_GetError());
        return false;
      }
      // Set ahead of the resize, so that Fullscreen is already true for whoever asks while the
      // size changes.
      sizedByHand_ = true;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
  } else {
    if (sizedByHand_) {
      sizedByHand_ = false;
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else if (SDL_SetWindowFullscreen(window_, 0) != 0) {
      Report(std::string("cannot leave full screen: ") + SDL_GetError());
    }
    // The minimum goes back before the size, because SDL holds a new size to the minimum in force.
    // Had KeepMinimumSize run at 1920 x 1080, the minimum would be 549 x 309, and a window
    // returning to 400 x 700 would come out 549 wide.
    const WindowSize smallest = MinimumFor(windowed_.width, windowed_.height);
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  return true;
}

// A window manager keeps the window from going below its minimum for the shape it has now (and
// is not fought over it); without one, the game takes it back there itself.
void GameWindow::KeepMinimumSize(int width, int height) {
  const WindowSize smallest = MinimumFor(width, height);
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  if (Fullscreen() || (width >= smallest.width && height >= smallest.height) ||
      DesktopManagesWindows(*window_))
    return;
  // Each side is raised by itself: 300 x 700 becomes 309 x 700. The shape stays upright or wide as
  // it was, so a later call with the new size changes nothing.
  SDL_SetWindowSize(window_, std::max(width, smallest.width), std::max(height, smallest.height));
}

WindowSize GameWindow::Size() const {
  WindowSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

WindowSize GameWindow::Output() const {
  WindowSize size;
  // Without a usable renderer an output pixel counts as one window unit.
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) return Size();
  return size;
}

Letterbox GameWindow::Fit() const {
  const WindowSize output = Output();
  return Letterbox(output.width, output.height);
}

// Goes through output pixels: in a window 400 wide with an output of 800, x = 100 becomes pixel
// 200, which the letterbox then places on the canvas. A side of zero length takes the factor 1
// instead of dividing by zero.
Vec2 GameWindow::WorldOfWindowPoint(float x, float y) const {
  const WindowSize points = Size();
  const WindowSize output = Output();
  const float toOutputX =
      points.width > 0 ? static_cast<float>(output.width) / static_cast<float>(points.width) : 1;
  const float toOutputY =
      points.height > 0 ? static_cast<float>(output.height) / static_cast<float>(points.height) : 1;
  return Letterbox(output.width, output.height).ToWorld({x * toOutputX, y * toOutputY});
}

Vec2 GameWindow::WorldOfFraction(float x, float y) const {
  const WindowSize points = Size();
  return WorldOfWindowPoint(x * static_cast<float>(points.width),
                            y * static_cast<float>(points.height));
}

Vec2 GameWindow::WindowPointOf(Vec2 world) const {
  const Vec2 pixel = Fit().ToPixels(world);
  const WindowSize points = Size();
  const WindowSize output = Output();
  // An empty output would make the scale below divide by zero.
  if (output.width <= 0 || output.height <= 0) return {};
  const auto scale = [](int to, int from) {
    return static_cast<float>(to) / static_cast<float>(from);
  };
  return {pixel.x * scale(points.width, output.width),
          pixel.y * scale(points.height, output.height)};
}

}  // namespace backends::sdl
