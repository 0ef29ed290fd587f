#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Expected.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Machine.h"

namespace engine {
class Engine;
}

namespace backends::web {

// The game in a browser page: the frame drawn on the page's canvas, touch, mouse and keys
// taken from the page, the phone's keyboard through a hidden text field, the back gesture
// through the page's history, sound through Web Audio and the files in the page's storage.
//
// There is no loop of our own: the browser calls back. A frame runs on an animation frame
// while anything moves, and at once inside the handler of the player's tap or key (where
// alone a phone lets a page open its keyboard or a tab); otherwise the page sleeps until
// input comes or the engine's next timed operation is due, so an idle tab draws nothing.
// Only one exists in a page.
class WebBackend {
 public:
  WebBackend();
  ~WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // The parts of the machine the engine is given. Frames are timed by this clock, so the engine
  // must be given it.
  engine::Clock& GetClock();
  engine::Audio& GetAudio();
  engine::Browser& GetBrowser();
  engine::Files& GetFiles();
  // The folder name the settings files are kept under in the page's storage.
  static std::string DataDirectory();

  // The language the page's address asks for (?lang=de), if it names one, and the browser's
  // own languages, the player's favourite first.
  static std::optional<std::string> AskedLanguage();
  static std::vector<std::string> PreferredLanguages();
  // Fetches the compiled catalogue of the site's language `code` and hands the code and its
  // bytes, or why there are none, to `fetched`, later, from the page's event loop. Only one
  // fetch at a time.
  using CatalogueFetched = void (*)(const std::string& code,
                                    const engine::Expected<std::string>& catalogue);
  static void FetchCatalogue(const std::string& code, CatalogueFetched fetched);
  // Puts the page itself in `language`: what it says it is written in, and the words of the
  // page shown once the game has closed.
  static void SetPageLanguage(const engine::Language& language);

  // Starts taking input and running frames, and returns: the browser's event loop runs the
  // game from here on. When the game quits, its page gives way to the "closed" page.
  void Start(engine::Engine& engine);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends::web
