#pragma once

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
struct SDL_Window;

namespace backends::sdl {

// Whether something on the desktop manages the game's window: keeps it at its minimum size and
// puts it into full screen when asked. On X11 that is the window manager, one that says it
// can (the EWMH full-screen state); without one, a request for full screen changes nothing on
// the screen while SDL believes the window has grown, nothing stops a resize below the
// minimum, and the game must size its window itself. Every other window system SDL drives
// does both on its own; the offscreen window has no desktop at all.
bool DesktopManagesWindows(SDL_Window& window);

}  // namespace backends::sdl
