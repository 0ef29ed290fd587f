#include "screens/Motions.h"

namespace screens::motions {

namespace {

using engine::Curve;
using engine::Look;
using engine::Milliseconds;
using engine::Tween;

constexpr Look kRest{};

// From one cell of a won line to the next as the line is drawn in.
constexpr engine::Duration kLineStep = Milliseconds(70);

}  // namespace

std::vector<Tween> SetDown() {
  return {{{0.55f, 0.35f, {}}, kRest, Milliseconds(160), Curve::EaseOutBack}};
}

std::vector<Tween> LineDrawnIn(std::size_t index, std::size_t count) {
  const auto steps = [](std::size_t n) { return kLineStep * static_cast<int>(n); };
  return {
      {kRest, {1.22f, 1, {}}, Milliseconds(240), Curve::Pulse, steps(index)},
      // Every cell's beat starts when the last cell of the line has swelled.
      {kRest, {1.08f, 1, {}}, Milliseconds(900), Curve::Pulse, steps(count - 1 - index), 3},
  };
}

std::vector<Tween> CardRises() {
  return {{{1, 0, {0, -48}}, kRest, Milliseconds(260), Curve::EaseOut}};
}

void MarkPreview::Show(const engine::Element* cell, State state, const engine::Picture& mark) {
  if (!ghost) return;
  if (state == State::Hidden || !cell) {
    ghost->SetShown(false);
    cell_ = nullptr;
    state_ = State::Hidden;
    return;
  }
  const Look held{kHeldScale, 1, {}};
  const Look shown = state == State::Held ? held : kRest;
  engine::Image& image = ghost->GetImage();
  image.picture = mark;
  image.color.a = state == State::Held ? kHeldAlpha : kOverAlpha;
  if (cell != cell_ || state_ == State::Hidden) {
    // It comes onto a cell: it fades in, growing a little, already seen in its first frame.
    ghost->SetAnchoredPosition(cell->AnchoredPosition());
    ghost->SetShown(true);
    ghost->Animate({{{0.85f, 0.3f, {}}, shown, Milliseconds(120), Curve::EaseOut}});
  } else if (state != state_) {
    ghost->Animate({{state_ == State::Held ? held : kRest, shown, Milliseconds(80)}});
  }
  cell_ = cell;
  state_ = state;
}

}  // namespace screens::motions
