#pragma once

#include <cstdint>
#include <string>

#include "engine/Expected.h"
#include "engine/Letterbox.h"

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
struct SDL_Window;
struct SDL_Renderer;

namespace backends::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// A part of the window, in window coordinates.
struct WindowArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowArea&) const = default;
};

// The size a window asked for as `wanted` opens at, where `room` is the free part of the
// screen it opens on: as wanted where it fits; else in the same shape, as large as fits, but
// never smaller than the smallest window the game allows (309 x 549 upright).
WindowSize FittedWindow(WindowSize wanted, WindowSize room);

// The game's window on the desktop and the renderer that draws into it, which it owns: how it
// opens (never taller than the screen it opens on), full screen and back, never smaller than
// its minimum, and where a point is in it. Three spaces meet here: the window system speaks in
// window coordinates, the renderer in output pixels (more of them than window coordinates on a
// high-density display), the game in the units of its design canvas, letterboxed into the
// output. Used only inside the backend.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Makes the window, hidden until it is shown, with SDL's window flags besides those every
  // window of the game has, and gives it its minimum size.
  engine::Status Open(const std::string& title, WindowSize size, std::uint32_t flags);
  // The renderer made for the window, kept until the window closes; nullptr for none.
  void DrawWith(SDL_Renderer* renderer);
  // Destroys the renderer, then the window.
  void Close();
  SDL_Window* Sdl() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  // A window taller than the free part of its screen (a laptop's, less its panel) would open
  // with its foot out of sight: it opens smaller instead, in the same shape. Room is left for
  // the frame a window manager puts around it, which is not known before the window shows.
  void FitIntoDisplay(WindowSize wanted);
  bool Fullscreen() const;
  // Full screen by the desktop where it does that, else by making the window as large as its
  // display; either way back to the size and place it had before. Returns false when nothing
  // changed because the display's size could not be had.
  bool ToggleFullscreen();
  // After the window's size changed to width x height: takes it back to its minimum where
  // nothing else does.
  void KeepMinimumSize(int width, int height);

  // The window's size in window coordinates, and in output pixels.
  WindowSize Size() const;
  WindowSize Output() const;
  // The design canvas in the output.
  engine::Letterbox Fit() const;
  // Where a point of the window system's is on the canvas: in window coordinates, or as
  // fractions of the window's width and height (as touches come).
  engine::Vec2 WorldOfWindowPoint(float x, float y) const;
  engine::Vec2 WorldOfFraction(float x, float y) const;
  // Where a point of the canvas is in window coordinates.
  engine::Vec2 WindowPointOf(engine::Vec2 world) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Where the window was and how large before full screen; and whether the game made it as
  // large as its display itself (the desktop would not).
  WindowArea windowed_{};
  bool sizedByHand_ = false;
};

}  // namespace backends::sdl
