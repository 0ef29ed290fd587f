#pragma once

#include <functional>
#include <string>

#include "engine/Assets.h"
#include "engine/Geometry.h"

namespace engine {

class Audio;

// The colours a button tints its image with in each of its states, a multiplier applied to
// all of them and the time a change of tint takes. Read and assigned back whole.
struct ButtonColors {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  friend bool operator==(const ButtonColors&, const ButtonColors&) = default;
};

// The states a button is drawn in. Highlighted is the pointer over it, selected the keyboard
// focus on it.
enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

// A pressable part of an element. A press is a pointer going down and up again on the same
// button while it is interactable and not covered by anything, or Enter or Space while it
// has the keyboard focus. The button tints the image of its element by its state colour.
class Button {
 public:
  bool interactable = true;
  std::function<void()> onPress;

  ButtonColors Colors() const { return colors_; }
  void SetColors(const ButtonColors& colors) { colors_ = colors; }

  // The tint the button is drawn with now; it fades towards the colour of its state.
  Color Tint() const { return tint_; }

 private:
  friend class Engine;
  ButtonColors colors_;
  Color tint_{1, 1, 1, 1};
  Color fadeFrom_{1, 1, 1, 1};
  Color fadeTo_{1, 1, 1, 1};
  float fadeElapsed_ = 0;
  bool tintKnown_ = false;
};

// A picture drawn into the element's rectangle, keeping its proportions, multiplied by
// `color`. Without a picture the rectangle is filled with `color`, its corners rounded by
// `cornerRadius`. An image takes pointer presses (so nothing under it gets them) unless
// `blocksPointer` is false.
struct Image {
  Picture picture;
  Color color;
  float cornerRadius = 0;
  bool blocksPointer = true;
};

// Left and Right are where a line starts and ends as it is read: a line written right to left
// aligned Left stands at the right of its box.
enum class TextAlign { Left, Centre, Right };

// Which way a text's lines read: as the player's language writes (the game's own texts, right
// to left in Arabic), one way whatever the language, or as its first letter that has a
// direction is written (what a player typed).
enum class TextDirection { OfLanguage, LeftToRight, RightToLeft, FromText };

// A line of text (or a wrapped paragraph) drawn in the element's rectangle. Text never
// takes pointer presses.
struct TextLabel {
  std::string text;
  float fontSize = 32;
  Color color;
  TextAlign align = TextAlign::Centre;
  bool bold = false;
  bool wrap = false;
  // The last `keptTail` bytes of a line too long for its box are never shortened away: the
  // ellipsis goes before them ("Alexandr… Won !").
  std::size_t keptTail = 0;
  TextDirection direction = TextDirection::OfLanguage;
  friend bool operator==(const TextLabel&, const TextLabel&) = default;
};

// A one-line text field. A press on it starts an edit: typed text is appended, Backspace
// deletes the last character; Enter, Escape or the back key, or a press elsewhere ends the
// edit and reports the text through `onEndEdit`. A character is what a player sees as one (a
// grapheme cluster: an emoji with its skin tone is one), so a full field never takes half of
// one and Backspace never leaves half of one behind.
struct TextInput {
  std::string text;
  std::string placeholder;
  std::size_t maxLength = 16;  // in characters
  float fontSize = 32;
  Color textColor;
  Color placeholderColor{1, 1, 1, 0.45f};
  std::function<void(const std::string&)> onEndEdit;

  // The text has `maxLength` characters: what is typed now is refused.
  bool Full() const;
};

// Plays clips through the machine's sound output.
class SoundPlayer {
 public:
  explicit SoundPlayer(Audio& audio) : audio_(&audio) {}
  SoundClip clip;
  void Play();

 private:
  Audio* audio_;
};

}  // namespace engine
