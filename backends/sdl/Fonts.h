#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TextLayout.h"

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
struct SDL_Surface;

namespace backends::sdl {

// The game's text faces and the ones it falls back to. Text is set in the game's own font;
// a character it lacks (an emoji or a symbol in a player's name, a letter of a script it does
// not cover, such as Devanagari or Chinese) is taken from the first font on the machine that
// has it: the symbol font of the system, when it is installed, or else the font the system's
// font configuration (fontconfig) names for it; a character that no font has shows as the
// replacement sign, a diamond with a question mark, never as an empty box. Each stretch is
// shaped (HarfBuzz, through SDL_ttf) in its script and direction, so Arabic letters join and
// Devanagari conjuncts form. Fonts are opened at each pixel size on first use and let go when
// unused for a while; a fallback font is not even looked for until a character needs it.
class Fonts {
 public:
  // The game's own faces are <assets>/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf;
  // `fallbacks` are font files tried in order, missing ones skipped.
  Fonts(std::string assetsDirectory, std::vector<std::string> fallbacks);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The symbol and emoji fonts of the common Linux systems, where they are installed.
  static std::vector<std::string> SystemFallbacks();

  // Empty when the game's own faces can be read, else why not.
  std::string Check() const;

  // A line's width in pixels at a font size.
  int Width(std::string_view text, int pixels, bool bold);
  // The game's own face at a font size: a line's height, from the top of its highest letter
  // to the bottom of its lowest, which is also the distance from one line to the next; zero
  // when the face cannot be read.
  engine::FontMetrics Metrics(int pixels, bool bold);
  // A line of text drawn in white on transparent, its stretches ordered for a line that reads
  // right to left or left to right and each shaped in its script and direction; nullptr
  // (reported once) when it cannot be drawn.
  SDL_Surface* Line(std::string_view text, int pixels, bool bold, bool rightToLeft);

  // Marks the passing of a frame; fonts unused for many frames are closed.
  void EndFrame();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace backends::sdl
