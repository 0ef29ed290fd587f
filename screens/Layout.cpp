#include "screens/Layout.h"

#include <algorithm>

#include "engine/AdNetwork.h"
#include "rules/Opponent.h"
#include "state/OptionsControllerScript.h"

namespace screens {

namespace layout {

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kGap = 16;           // between the parts of a screen
constexpr float kColumn = 660;       // the widest a column of panels grows
constexpr float kColumnMargin = 30;  // beside a column on a canvas just wide enough
constexpr float kSidesHeight = 220;
constexpr float kControlsHeight = 84;
constexpr float kCardHeight = 200;
constexpr float kBeside = 40;  // between the board and the column beside it

}  // namespace

float BannerStrip() {
  return static_cast<float>(engine::kStandardBanner.height) * engine::kUnitsPerAdPixel + 12;
}

bool Landscape(const Rect& safeArea) {
  return safeArea.size.x > safeArea.size.y;
}

// Upright, from the top: the header, the sides, the board in the room left, and the card (with
// the controls under it) on the banner's strip. Turned: the board at the left, and beside it
// the header, the sides and the card, the two together in the middle.
MatchPlaces PlaceMatch(const Rect& safe) {
  const float top = safe.Top() - kMargin;
  const float floor = safe.Bottom() + BannerStrip();
  MatchPlaces places;
  if (!Landscape(safe)) {
    const float width = std::min(kColumn, safe.size.x - 2 * kColumnMargin);
    const float x = safe.centre.x;
    places.header = At({x, top - kHeaderHeight / 2}, {width, kHeaderHeight});
    // The sides, the board and the card, one under the other in the middle of the room between
    // the header and the banner's strip, the board as large as that room and the column allow.
    const float room = places.header.Bottom() - kGap - floor;
    const float rest = kSidesHeight + 2 * kGap + kCardHeight;
    const float side = std::min(width, room - rest);
    const float stackTop = floor + (room + rest + side) / 2;
    places.sides = At({x, stackTop - kSidesHeight / 2}, {width, kSidesHeight});
    places.board = At({x, places.sides.Bottom() - kGap - side / 2}, {side, side});
    places.card = At({x, places.board.Bottom() - kGap - kCardHeight / 2}, {width, kCardHeight});
  } else {
    const float middle = (top + floor) / 2;
    // The column beside the board at its full width, so that the names have their room.
    const float width = kColumn;
    const float side = std::min(top - floor, safe.size.x - 2 * kMargin - kBeside - width);
    const float left = safe.centre.x - (side + kBeside + width) / 2;
    places.board = At({left + side / 2, middle}, {side, side});
    const float x = left + side + kBeside + width / 2;
    const float column = kHeaderHeight + kGap + kSidesHeight + kGap + kCardHeight;
    places.header = At({x, middle + column / 2 - kHeaderHeight / 2}, {width, kHeaderHeight});
    places.sides = At({x, places.header.Bottom() - kGap - kSidesHeight / 2}, {width, kSidesHeight});
    places.card = At({x, places.sides.Bottom() - kGap - kCardHeight / 2}, {width, kCardHeight});
  }
  places.controls = At({places.card.centre.x, places.card.Top() - kGap - kControlsHeight / 2},
                       {places.card.size.x, kControlsHeight});
  return places;
}

// Upright, as a column around the middle; turned, the logo and the name at the left and the
// buttons at the right.
StartPlaces PlaceStart(const Rect& safe) {
  const Vec2 middle = safe.centre;
  if (!Landscape(safe))
    return {.logo = At(middle + Vec2{0, 330}, {480, 240}),
            .title = At(middle + Vec2{0, 150}, {600, 110}),
            .buttons = At(middle + Vec2{0, -190}, {440, 410}),
            .notice = At(middle, {620, 800})};
  return {.logo = At(middle + Vec2{-320, 90}, {480, 240}),
          .title = At(middle + Vec2{-320, -100}, {600, 110}),
          .buttons = At(middle + Vec2{320, 0}, {440, 410}),
          .notice = At(middle, {1000, 600})};
}

// Upright, the two panels one under the other and the link under them; turned, side by side,
// the link under the names.
OptionsPlaces PlaceOptions(const Rect& safe) {
  const Vec2 middle = safe.centre;
  const float top = safe.Top() - kMargin;
  if (!Landscape(safe)) {
    const float width = std::min(kColumn, safe.size.x - 2 * kColumnMargin);
    return {.header = At({middle.x, top - kHeaderHeight / 2}, {width, kHeaderHeight}),
            .toggles = At(middle + Vec2{0, 270}, {width, 400}),
            .names = At(middle + Vec2{0, -110}, {width, 300}),
            .link = At(middle + Vec2{0, -400}, {360, 90})};
  }
  const float width = std::min(kColumn, (safe.size.x - 2 * kMargin - kGap) / 2);
  const float bandTop = top - kHeaderHeight - kGap;
  OptionsPlaces places{
      .header = At({middle.x, top - kHeaderHeight / 2}, {2 * width + kGap, kHeaderHeight}),
      .toggles = At({middle.x - (width + kGap) / 2, bandTop - 200}, {width, 400}),
      .names = At({middle.x + (width + kGap) / 2, bandTop - 150}, {width, 300}),
      .link = {}};
  places.link = At({places.names.centre.x, places.names.Bottom() - 20 - 45}, {360, 90});
  return places;
}

// Upright, a column around the middle; turned, the logo at the left and the words beside it.
IntroPlaces PlaceIntro(const Rect& safe) {
  const Vec2 middle = safe.centre;
  if (!Landscape(safe))
    return {.logo = At(middle + Vec2{0, 230}, {560, 280}),
            .title = At(middle, {600, 130}),
            .tagline = At(middle + Vec2{0, -100}, {660, 50}),
            .by = At(middle + Vec2{0, -460}, {600, 50})};
  return {.logo = At(middle + Vec2{-320, 0}, {560, 280}),
          .title = At(middle + Vec2{300, 80}, {600, 130}),
          .tagline = At(middle + Vec2{300, -20}, {620, 50}),
          .by = At(middle + Vec2{300, -220}, {600, 50})};
}

}  // namespace layout

// Each word is written out, once, so that the extraction step finds it for the translators.
std::string DifficultyWord(const engine::Language& language, std::string_view button) {
  // TRANSLATORS: the computer's difficulties, on three buttons side by side (room for about 9
  // letters each) and inside messages ("It stays Hard...").
  if (button == rules::kEasy) return language.Tr("difficulty", "Easy");
  if (button == rules::kMedium) return language.Tr("difficulty", "Medium");
  if (button == rules::kHard) return language.Tr("difficulty", "Hard");
  return std::string(button);
}

namespace {

// The names the options start with: the first side's and the second side's.
constexpr std::string_view kFirstDefault = state::OptionsControllerScript::kFirstPlayerDefault;
constexpr std::string_view kSecondDefault = state::OptionsControllerScript::kSecondPlayerDefault;

std::string ShownDefault(const engine::Language& language, std::string_view name) {
  // TRANSLATORS: the first side's name until the player types one, beside the mark (at most
  // 12 characters); the word for "player" that the game's other texts use.
  if (name == kFirstDefault) return language.Tr("default name", "Player");
  // TRANSLATORS: the second side's name until the player types one: the computer, or the
  // second player with two players (at most 12 characters).
  return language.Tr("default name", "Computer");
}

}  // namespace

std::string ShownName(const engine::Language& language, const std::string& stored) {
  if (stored == kFirstDefault || stored == kSecondDefault) return ShownDefault(language, stored);
  return stored;
}

std::string StoredName(const engine::Language& language, const std::string& shown) {
  for (const std::string_view name : {kFirstDefault, kSecondDefault})
    if (shown == ShownDefault(language, name)) return std::string(name);
  return shown;
}

std::string PlayersWord(const engine::Language& language, bool onePlayer) {
  if (onePlayer) {
    // TRANSLATORS: beside the players switch: one player, against the computer (room for
    // about 5 letters; "1 P" is short for one player).
    return language.Tr("players", "1 P");
  }
  // TRANSLATORS: beside the players switch: two players on the same device (room for about 5
  // letters).
  return language.Tr("players", "2 P");
}

std::string SoundWord(const engine::Language& language, bool on) {
  if (on) {
    // TRANSLATORS: beside the sound switch: the sound is on (room for about 5 letters).
    return language.Tr("sound", "ON");
  }
  // TRANSLATORS: beside the sound switch: the sound is off (room for about 5 letters).
  return language.Tr("sound", "OFF");
}

std::string ButtonName(int n, int row, int column) {
  const int k = n * row + column;
  return k == 0 ? std::string("Button") : "Button (" + std::to_string(k) + ")";
}

}  // namespace screens
