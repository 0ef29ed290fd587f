#include "backends/sdl/Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace backends::sdl {

namespace {

#ifdef SDL_VIDEO_DRIVER_X11
// A window manager that went away can leave its window's number behind; asking about that
// window must not end the game by Xlib's default handler.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// The first value of a window's property of the given type, or 0.
unsigned long FirstValue(Display* display, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format, &count,
                         &after, &data) == Success &&
      actual == type && format == 32 && count == 1)
    value = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return value;
}

bool ListHas(Display* display, Window window, Atom property, Atom wanted) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, XA_ATOM, &actual, &format,
                         &count, &after, &data) == Success &&
      actual == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

// The EWMH way to know a window manager runs: the root names a window of its, which names
// itself back; and the manager lists the full-screen state among what it supports.
bool X11ManagerDoesFullScreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  const unsigned long manager = FirstValue(display, root, check, XA_WINDOW);
  const bool alive = manager != 0 && FirstValue(display, manager, check, XA_WINDOW) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive && ListHas(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
                          XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}
#endif

}  // namespace

bool WindowSystemNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

bool DesktopDriver(const char* driver) {
  if (!driver) return false;
  for (const char* headless : {"offscreen", "dummy", "evdev", "KMSDRM"})
    if (std::strcmp(driver, headless) == 0) return false;
  return true;
}

std::string WhyNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!WindowSystemNamed()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return std::string("the window system did not answer at ") +
         (x11 && *x11 ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland);
}

std::string NoDisplayMessage(const char* reason, const std::string& hint) {
  return std::string("no display to open the game's window on (") + reason + "). " + hint;
}

bool DesktopManagesWindows(SDL_Window& window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0) return false;
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) && info.subsystem == SDL_SYSWM_X11)
    return X11ManagerDoesFullScreen(info.info.x11.display);
#else
  (void)window;
#endif
  return true;
}

}  // namespace backends::sdl
