#pragma once

#include "engine/Geometry.h"

// The game's colours, the one place they are defined: the screens, the house ads and the
// backends' own strokes (the bars beside the canvas, the focus ring) all paint with these,
// so that a change of colour is one line and nothing drifts out of tune.
namespace engine::palette {

inline constexpr Color kNight = Rgb(0x141D33);  // outside the canvas, darker than any screen
inline constexpr Color kNavy = Rgb(0x1E2A47);   // the screens' background
inline constexpr Color kPanel = Rgb(0x2B3A5E);
inline constexpr Color kPanelLight = Rgb(0x3A4B75);
inline constexpr Color kCream = Rgb(0xF4F1E8);            // text
inline constexpr Color kMuted = kCream.WithAlpha(0.75f);  // small print, at 4.5:1 or more
inline constexpr Color kGold = Rgb(0xF2B84B);  // the main buttons, and the keyboard focus
inline constexpr Color kTeal = Rgb(0x3CC8A0);
inline constexpr Color kDeepTeal = Rgb(0x2FA886);  // the chosen difficulty
inline constexpr Color kCoral = Rgb(0xF0616D);

}  // namespace engine::palette
