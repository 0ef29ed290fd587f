#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Language.h"

// The facts of the screens that more than one place relies on: the screens' names, where the
// result pop-up and the privacy notice stand when shown and when put away, where a toggle's
// knob rests, where each screen's parts stand on a canvas of any shape, the difficulties'
// words, and the names of the cell buttons. The set-ups build by them, the behaviours move
// things by them and the tests check against them, so each is written once.
namespace screens {

namespace layout {

// The screens, as they are registered and loaded.
inline constexpr const char* kAnimationView = "AnimationView";  // the intro, the first screen
inline constexpr const char* kStartView = "StartView";
inline constexpr const char* kGameView = "GameView";    // the 3x3 board
inline constexpr const char* kGameView4 = "GameView4";  // the 5x5 board
inline constexpr const char* kOptionsView = "OptionsView";

// The result pop-up "WinnerPopUpBoxPanel": shown at this position in its parent, which the
// set-up places so that the pop-up then covers the screen; put away at this world position,
// far out of sight.
inline constexpr engine::Vec3 kPopUpShown{270, -60, 0};
inline constexpr engine::Vec3 kPopUpAway{5000, 40, 0};

// The privacy notice "PrivacyPolicy", in its parent: in view, and out of view to the right.
inline constexpr engine::Vec3 kNoticeShown{0, 0, 0};
inline constexpr engine::Vec3 kNoticeAway{1000, 0, 0};

// A toggle's knob, in its track: at rest in the first state (one player, the 3x3 board, sound
// on) and in the second; one slide goes from one rest to the other.
inline constexpr engine::Vec2 kKnobFirstRest{-20, 0};
inline constexpr engine::Vec2 kKnobSecondRest{20, 0};
inline constexpr float kKnobTravel = kKnobSecondRest.x - kKnobFirstRest.x;

// Where the screens' parts stand. Each screen is laid out on the canvas's safe area: as a
// column on one taller than wide (a phone held upright, the default window), and with its
// parts side by side on one wider than tall (a phone turned, a full screen). The column's parts
// keep their places around the middle of the screen, the header keeps to the top and the
// banner's strip to the bottom, with whatever room a longer screen has between them; the
// board is as large as the room around it allows. Every rectangle is in world units.
//
// No text of the screens is smaller than kSmallestText: the design size fits every phone's
// screen at no less than 0.44 pixels a unit (320 x 568), where that is 12 pixels.
inline constexpr float kSmallestText = 28;
inline constexpr float kMargin = 24;        // between the safe area's edges and what is on it
inline constexpr float kHeaderHeight = 96;  // the row of round buttons and the title
// At the foot of the safe area, kept free on every screen for the banner, which the game
// screens show, also under the options.
float BannerStrip();

bool Landscape(const engine::Rect& safeArea);

struct MatchPlaces {
  engine::Rect header;    // the options button, the title and the restart button, in a row
  engine::Rect sides;     // the panel of the two sides: marks, names, whose turn, tally
  engine::Rect board;     // square
  engine::Rect controls;  // the difficulty buttons or the rule, at the top of the card's place
  engine::Rect card;      // the result card, which never covers the board
};
MatchPlaces PlaceMatch(const engine::Rect& safeArea);

struct StartPlaces {
  engine::Rect logo;
  engine::Rect title;
  engine::Rect buttons;  // Play, Options and Quit, one under the other
  engine::Rect notice;   // the privacy notice's card
};
StartPlaces PlaceStart(const engine::Rect& safeArea);

struct OptionsPlaces {
  engine::Rect header;   // the back button and the title
  engine::Rect toggles;  // the panel of the three switches
  engine::Rect names;    // the panel of the two name fields
  engine::Rect link;     // the privacy policy's button
};
OptionsPlaces PlaceOptions(const engine::Rect& safeArea);

struct IntroPlaces {
  engine::Rect logo;
  engine::Rect title;
  engine::Rect tagline;
  engine::Rect by;
};
IntroPlaces PlaceIntro(const engine::Rect& safeArea);

// The rectangle of the given size whose centre is `at`.
inline engine::Rect At(engine::Vec2 at, engine::Vec2 size) {
  return {at, size};
}

}  // namespace layout

// The word on the button of a difficulty (rules::kDifficulties), in the player's language,
// which the player's messages use too: "Easy" for "EasyButton" in English. The name itself
// for a button that is no difficulty's.
std::string DifficultyWord(const engine::Language& language, std::string_view button);

// A player's name as the game shows it, and as it keeps it. The two names the game starts
// with ("Player" and "Computer") are stored as they are, so the settings files read the same
// whatever language wrote them; wherever such an untouched name is shown, the player reads it
// in their own language, and a shown default that comes back from a name field is stored as
// the default again. Any other name is the player's own, shown and kept as typed.
std::string ShownName(const engine::Language& language, const std::string& stored);
std::string StoredName(const engine::Language& language, const std::string& shown);

// The words beside the options' switches, in the player's language: one player or two, the
// sound on or off. The board's ("3x3", "5x5") are the same in every language.
std::string PlayersWord(const engine::Language& language, bool onePlayer);
std::string SoundWord(const engine::Language& language, bool on);

// The name of the button that shows cell [row, column] of an n x n board: "Button" for the
// first cell, then "Button (k)" with k = n * row + column.
std::string ButtonName(int n, int row, int column);

template <int N>
using ButtonNameGrid = std::array<std::array<std::string, N>, N>;

template <int N>
ButtonNameGrid<N> ButtonNames() {
  ButtonNameGrid<N> names;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) names[r][c] = ButtonName(N, r, c);
  return names;
}

}  // namespace screens
