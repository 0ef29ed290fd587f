#pragma once

#include <cstddef>
#include <vector>

#include "engine/Assets.h"
#include "engine/Element.h"

// The game's own motions, all on the engine's looks (engine/Motion.h): they change how
// something is drawn for a moment, never where it is or what it does, so a mark is on the
// board, a result on its card and a button under the pointer in the frame they get there, and
// the game plays the same where the player asks for reduced motion and they are left out.
namespace screens::motions {

// A mark set down on its cell: it grows into place from a little smaller and lighter, landing
// with a touch of weight.
std::vector<engine::Tween> SetDown();

// The cell `index` of a won line of `count` cells: one after another along the line they swell
// and settle, so the line is drawn in; then the whole line beats together, three times, and
// rests, so the game stops drawing soon after the result is up.
std::vector<engine::Tween> LineDrawnIn(std::size_t index, std::size_t count);

// The result coming up: each part of the card fades in as it rises into place. The shade
// under it is there at once: fading a shade over the whole canvas would paint all of the
// canvas again in every frame of the fade, while the card alone is a small part of it.
std::vector<engine::Tween> CardRises();

// The mark a press would place, shown faintly on the empty cell under the pointer or the
// keyboard's focus, and a little stronger and pressed in while the pointer holds it down.
// One ghost for the whole board, moved to the cell it shows on.
class MarkPreview {
 public:
  enum class State { Hidden, Over, Held };

  // The ghost: a picture above the board's cells, beside them in the tree. Given by the set-up.
  engine::Element* ghost = nullptr;

  // Shows `mark` on `cell` as `state` says (any cell and mark when Hidden), easing from how it
  // was shown before.
  void Show(const engine::Element* cell, State state, const engine::Picture& mark);

  static constexpr float kOverAlpha = 0.3f;
  static constexpr float kHeldAlpha = 0.55f;
  static constexpr float kHeldScale = 0.9f;

 private:
  const engine::Element* cell_ = nullptr;
  State state_ = State::Hidden;
};

}  // namespace screens::motions
