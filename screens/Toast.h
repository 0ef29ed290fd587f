#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Operation.h"

namespace engine {
class Element;
class Engine;
}  // namespace engine

namespace screens {

// The toast: one short, quiet message at the foot of the screen, for what the player would
// otherwise never learn (the options could not be saved, the saved settings could not be
// read, no browser opened). It lies above every screen and ad, takes no presses and holds
// nothing up, so the game goes on under it; it stays long enough to be read, then fades. A
// new message takes the place of the one showing and starts its time afresh. A screen reader
// announces it as it comes.
//
// A message the player may need to copy out does not fade: it stays until the player leaves
// the screens it came over or puts it away, with a tap on it or the back key, as a phone's
// notes go. While it shows, the whole note takes the presses on it (one that puts it away
// presses nothing under it) and the back key puts it away before it means anything else.
class ToastScript : public engine::Behaviour {
 public:
  // The label of the message, on the toast's own panel, and what takes a press on a note that
  // stays, over the whole panel; given by AddToast.
  engine::Element* label = nullptr;
  engine::Element* closer = nullptr;

  void Show(std::string text);
  // Shows the message only the first time this run that something is told on `topic`: a
  // damaged file that stays damaged is news once.
  void ShowOnce(std::string_view topic, std::string text);
  // Shows a message the player may need to copy out (where the policy is), which does not fade:
  // it stays while the screens in view are the ones it came over, and goes once the player
  // leaves them or puts it away.
  void ShowUntilLeft(std::string text);
  void OnFrame() override;
  // Puts away a note that stays, if one shows: whether there was one. The back key asks it.
  bool PutAway();

  // How long `text` stays before it fades: a moment to notice it, then time to read it at an
  // easy pace, by its characters (an accent or a symbol is one, however many bytes it takes).
  static std::int64_t StayMilliseconds(std::string_view text);
  static constexpr std::int64_t kFadeMilliseconds = 400;

  // At the foot of the safe area, as tall as its message.
  void Place(const engine::Rect& safe);

 private:
  void Present(std::string text);
  engine::Operation FadeLater(std::int64_t stay);
  void SetOpacity(float opacity);
  void Hide();

  std::set<std::string, std::less<>> told_;
  std::vector<std::string> keptOver_;  // the screens a message that stays came over
};

// Builds the toast as an overlay of `engine`, above everything added before it (the ads).
ToastScript& AddToast(engine::Engine& engine);

}  // namespace screens
