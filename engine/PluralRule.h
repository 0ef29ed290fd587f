#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Expected.h"

namespace engine {

// Which of a language's plural forms goes with a number, as a catalogue's header says it:
// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 ||
// n%100>=20) ? 1 : 2);". The expression is C's, on the one variable n: numbers, n, the
// ternary, || && == != < > <= >= + - * / % !, and brackets. It is checked once, when the
// catalogue is read, and worked out from its text for each number: a count is shown a few
// times a game, and a reader that is also the evaluator keeps the program small. A division
// by zero gives 0, and a form past the last one the language has is the last one, so no number
// can ask for a text the catalogue lacks.
class PluralRule {
 public:
  // English's: one for 1, the other for every other number.
  PluralRule() = default;

  // The rule of a "Plural-Forms" header's value; an error says what in it is wrong.
  static Expected<PluralRule> Parse(std::string_view header);

  std::uint32_t Forms() const { return forms_; }
  std::uint32_t FormOf(std::uint64_t n) const;

 private:
  class Reader;

  std::string expression_ = "n != 1";
  std::uint32_t forms_ = 2;
};

}  // namespace engine
