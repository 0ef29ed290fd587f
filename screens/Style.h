#pragma once

#include <string>

#include "platform/Element.h"

// The look every screen shares: the palette and builders for the kinds of elements the
// screens are made of, so that a screen's set-up reads as a list of what is where.
namespace screens::style {

inline constexpr platform::Color kNavy = platform::Rgb(0x1E2A47);
inline constexpr platform::Color kPanel = platform::Rgb(0x2B3A5E);
inline constexpr platform::Color kPanelLight = platform::Rgb(0x3A4B75);
inline constexpr platform::Color kCream = platform::Rgb(0xF4F1E8);
inline constexpr platform::Color kMuted = platform::Rgb(0xF4F1E8, 0.6f);
inline constexpr platform::Color kGold = platform::Rgb(0xF2B84B);
inline constexpr platform::Color kTeal = platform::Rgb(0x3CC8A0);
inline constexpr platform::Color kCoral = platform::Rgb(0xF0616D);

// The game's pictures and sounds.
inline const platform::Picture kTick{"pictures/tick"};
inline const platform::Picture kCross{"pictures/cross"};
inline const platform::Picture kGreenTick{"pictures/tick-green"};
inline const platform::Picture kGreenCross{"pictures/cross-green"};
inline const platform::Picture kRedTick{"pictures/tick-red"};
inline const platform::Picture kRedCross{"pictures/cross-red"};
inline const platform::SoundClip kFirstSideSound{"sounds/place-first"};
inline const platform::SoundClip kSecondSideSound{"sounds/place-second"};

// A full-canvas root, filled with the background colour; it takes every press that nothing
// on it takes, so a screen on top covers the ones below.
platform::Element& AddCanvas(platform::Screen& screen, std::string name);

// A rectangle of colour with rounded corners that lets presses through.
platform::Element& AddPanel(platform::Element& parent, std::string name, platform::Vec2 size,
                            platform::Vec2 at, platform::Color color, float cornerRadius = 24);

// A text label.
platform::Element& AddLabel(platform::Element& parent, std::string name, platform::Vec2 size,
                            platform::Vec2 at, std::string text, float fontSize,
                            platform::Color color = kCream,
                            platform::TextAlign align = platform::TextAlign::Centre,
                            bool bold = false);

// A picture that lets presses through.
platform::Element& AddPicture(platform::Element& parent, std::string name, platform::Vec2 size,
                              platform::Vec2 at, platform::Picture picture);

// The colours of a button that tints a white shape into `color`: lighter under the pointer,
// darker when pressed, faded when it takes no presses.
platform::ButtonColors SolidColors(platform::Color color);

// A rounded button in `color` with its label on it.
platform::Element& AddTextButton(platform::Element& parent, std::string name, platform::Vec2 size,
                                 platform::Vec2 at, std::string label,
                                 platform::Color color = kGold, platform::Color labelColor = kNavy,
                                 float fontSize = 34);

// A round button showing an icon picture on a panel-coloured disc.
platform::Element& AddIconButton(platform::Element& parent, std::string name, platform::Vec2 at,
                                 platform::Picture icon, float size = 88);

}  // namespace screens::style
