#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backends::sdl {

// Whether the desktop asks for reduced motion, as its own settings say: GNOME's
// org.gnome.desktop.interface enable-animations, asked of gsettings, and GTK's
// gtk-enable-animations in the player's settings.ini, which other desktops write for GTK's
// programs. Either one saying that animations are off is enough: the player asked for it
// somewhere. It is read once, as the game starts, in a thread of its own, so that a slow or
// stuck gsettings never holds a frame; once the answer is there, `wake` is called from that
// thread (under a lock, and never once the reader is gone) to wake the loop, which then calls
// Take. A gsettings still running when the reader goes is ended.
class DesktopMotion {
 public:
  struct Sources {
    std::string gsettings = "gsettings";     // looked for on PATH; empty: not asked
    std::vector<std::string> settingsFiles;  // GTK's settings.ini files
  };
  // The player's own: gsettings, and GTK 3's and GTK 4's settings.ini under $XDG_CONFIG_HOME,
  // or ~/.config where that is not set.
  static Sources OfDesktop(const std::function<const char*(const char*)>& environment);

  DesktopMotion(Sources sources, std::function<void()> wake);
  ~DesktopMotion();
  DesktopMotion(const DesktopMotion&) = delete;
  DesktopMotion& operator=(const DesktopMotion&) = delete;

  // The answer, once, when it is there: true where the desktop asks for reduced motion.
  // Nothing before it is there, and nothing after it was taken.
  std::optional<bool> Take();

 private:
  struct Reading;
  // What gsettings says of GNOME's animations; nothing where it cannot be started, says
  // nothing clear, or fails (no such key on a desktop without GNOME's schemas).
  static std::optional<bool> AskGsettings(Reading& reading, const std::string& program);
  std::shared_ptr<Reading> reading_;
};

// Whether animations are on, as a settings.ini says in its [Settings] group
// (gtk-enable-animations, true or false, 1 or 0); nothing where it does not say, or says
// something else.
std::optional<bool> AnimationsInSettingsIni(std::string_view text);
// Whether animations are on, as gsettings printed the key: "true" or "false".
std::optional<bool> AnimationsInGsettings(std::string_view output);

}  // namespace backends::sdl
