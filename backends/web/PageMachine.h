#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/web/StoredFiles.h"
#include "engine/Machine.h"

namespace backends::web {

// Sound through Web Audio; silent until the player first touches the page, while paused and
// where the browser has no audio at all (sound.js keeps all of that).
class WebAudio final : public engine::Audio {
 public:
  void Play(const engine::SoundClip& clip) override;
  void SetPaused(bool paused) override;
};

// Pages open in a new tab, next to the game.
class TabBrowser final : public engine::Browser {
 public:
  // The page's own window.open says at once whether the tab opened.
  void Open(const std::string& address, Failed failed) override;
};

// The page's local storage, which every tab of the game shares.
class LocalStorage final : public KeyValueStore {
 public:
  engine::Expected<std::optional<std::string>> Get(const std::string& key) override;
  engine::Status Put(const std::string& key, const std::string& value) override;
  engine::Status Remove(const std::string& key) override;
  engine::Expected<std::vector<std::string>> Keys() override;
};

// A name for this tab's new files that no other tab of the game has: 64 random bits, in
// hexadecimal of a fixed width.
std::string TabId();

}  // namespace backends::web
