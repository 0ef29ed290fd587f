#pragma once

#include <cstdint>
#include <string>

#include "backends/sdl/SdlBackend.h"
#include "engine/Expected.h"
#include "engine/Geometry.h"
#include "engine/Input.h"

// Input put on the window system's event queue, to be taken by the backend's PumpEvents
// through the same path as a player's. The header names no SDL type, so the tests that use
// it read in the game's own words; only EventInjection.cpp speaks SDL.
namespace sdltest {

// The keys the tests press.
enum class DeviceKey {
  Escape,
  PhoneBack,
  Return,
  KeypadEnter,
  Space,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Backspace,
  F11,
  LetterA,
};

// Positions are in window coordinates; a finger's are fractions of the window's width and
// height. `fromTouch` marks the mouse events the window system makes up from a touch.
engine::Status PushMouse(const backends::sdl::SdlBackend& backend, engine::PointerAction action,
                         engine::Vec2 windowPoint, bool fromTouch = false);
engine::Status PushFinger(const backends::sdl::SdlBackend& backend, engine::PointerAction action,
                          engine::Vec2 fraction, std::int64_t finger = 0);
engine::Status PushKey(const backends::sdl::SdlBackend& backend, DeviceKey key, bool shift = false,
                       bool repeat = false);
engine::Status PushText(const backends::sdl::SdlBackend& backend, const std::string& text);
engine::Status PushQuit();

// Whether the window system hands typed text (and an input method's composing) to the game.
bool TextInputOn();

}  // namespace sdltest
