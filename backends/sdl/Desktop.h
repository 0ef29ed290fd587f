#pragma once

#include <string>

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
struct SDL_Window;

namespace backends::sdl {

// What the desktop the game runs on offers: a display to open the window on at all, and
// something that manages the window once it is open.

// Whether the environment names a window system to connect to (DISPLAY or WAYLAND_DISPLAY).
bool WindowSystemNamed();
// Whether SDL's video driver of that name shows windows on a desktop: the offscreen, dummy and
// console drivers do not.
bool DesktopDriver(const char* driver);
// Why no window system answers, as far as the environment tells: none is named, or the one
// named did not answer.
std::string WhyNoDisplay();
// The message of a game that finds no display: the reason, then `hint` (how to run the game
// without one).
std::string NoDisplayMessage(const char* reason, const std::string& hint);

// Whether something on the desktop manages the game's window: keeps it at its minimum size and
// puts it into full screen when asked. On X11 that is the window manager, one that says it
// can (the EWMH full-screen state); without one, a request for full screen changes nothing on
// the screen while SDL believes the window has grown, nothing stops a resize below the
// minimum, and the game must size its window itself. Every other window system SDL drives
// does both on its own; the offscreen window has no desktop at all.
bool DesktopManagesWindows(SDL_Window& window);

}  // namespace backends::sdl
