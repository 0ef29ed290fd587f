#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// What the game's text code knows of UTF-8, in one place: reading it a character (a code
// point) at a time, checking it, writing it, and finding where one character as a player sees
// it ends. That is a grapheme cluster, as Unicode's text segmentation defines it: a letter
// with its accents, an emoji with its skin tone or a family joined by zero-width joiners, a
// flag of two regional indicators, a Hangul syllable of its jamo, a Devanagari, Bengali,
// Gujarati, Oriya, Telugu or Malayalam conjunct joined by its virama. Names are counted and
// texts are cut, shortened and deleted from only between clusters, so no name ever loses half
// of a character.
//
// Bad bytes never stop the reading: each longest start of a character that cannot go on
// reads as one replacement sign, U+FFFD, the way a browser reads them.

inline constexpr char32_t kReplacement = 0xFFFD;

// One character read from text.
struct Character {
  char32_t code = kReplacement;  // kReplacement where the bytes are not well-formed
  std::size_t length = 1;        // how many bytes it took, at least one
  bool valid = false;            // well-formed: no overlong form, surrogate or cut-off sequence
};

// The character that starts at byte `at` (< text.size()).
Character Decode(std::string_view text, std::size_t at);

// The offset of the first byte that breaks well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF, no cut-off sequence), or npos when there is none.
std::size_t FirstInvalid(std::string_view text);

// `c` written as UTF-8 at the end of `out`; a surrogate or a value above U+10FFFF as the
// replacement sign.
void Append(std::string& out, char32_t c);

// The last offset at or before `at` where a character starts (or the text's end, for `at` at
// or past it).
std::size_t CharacterStartAtOrBefore(std::string_view text, std::size_t at);

// The offset `count` characters before the end of the text (0 when it has fewer).
std::size_t StartOfLastCharacters(std::string_view text, std::size_t count);

// How a character takes part in breaking a line where no space stands: between ideographs
// (Chinese and Japanese characters, kana, Hangul syllables) a line may break, but never before
// closing punctuation ("。", "」", "!") or after opening punctuation ("「", "(").
enum class LineBreak { Other, Ideograph, Closing, Opening };
LineBreak LineBreakOf(char32_t c);

// The direction a character is written in: its own, left to right (Latin, Cyrillic, Chinese, ...)
// or right to left (Hebrew, Arabic, ...), a digit's (left to right inside a number, which takes
// no side), or none (spaces, punctuation and symbols take their neighbours').
enum class Direction { Neutral, LeftToRight, RightToLeft, Digit };
Direction DirectionOf(char32_t c);

// The script of a character whose letters a font must join, reorder or set together, or
// write right to left (Arabic, Hebrew, the Indic scripts, Thai, Hangul, ...), as its four-letter
// ISO 15924 code ("Arab"); "Zyyy" and "Zinh" for the characters of no script of their own
// (spaces, digits, punctuation; combining marks), which go with the letters around them; empty
// for every other character, which any font sets one by one.
std::string_view ScriptOf(char32_t c);

// Finds the grapheme cluster boundaries of a text read forwards, one character at a time:
// whether a cluster starts before each character depends only on the characters before it,
// so a text typed a character at a time is counted as it grows.
class ClusterBreaker {
 public:
  // Whether a new cluster starts at `c`, the character after those given so far (always at
  // the first).
  bool StartsCluster(char32_t c);

 private:
  enum class Conjunct { None, Consonant, Linked };
  unsigned previous_ = 0;  // the properties of the character before, 0 before the first
  bool first_ = true;
  bool oddIndicators_ = false;     // an odd number of regional indicators stand right before
  bool afterPictograph_ = false;   // a pictograph, then only extending marks
  bool joinedPictograph_ = false;  // that, then a zero-width joiner
  Conjunct conjunct_ = Conjunct::None;
};

// The offsets where each cluster of the text starts, in order, and the text's size after
// them: {0, ..., size()}, or {0} for an empty text.
std::vector<std::size_t> ClusterBoundaries(std::string_view text);

// How many clusters the text has.
std::size_t CountClusters(std::string_view text);

// Where the last cluster starts (0 for an empty text).
std::size_t LastClusterStart(std::string_view text);

// The last cluster boundary at or before `at` (the text's size for `at` at or past it).
std::size_t ClusterStartAtOrBefore(std::string_view text, std::size_t at);

}  // namespace engine::utf8
