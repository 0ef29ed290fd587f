#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Expected.h"

namespace engine {

// Which of a language's plural forms goes with a number, as a catalogue's header says it:
// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 ||
// n%100>=20) ? 1 : 2);". The expression is C's, on the one variable n: numbers, n, the
// ternary, || && == != < > <= >= + - * / % !, and brackets. It is read once, when the
// catalogue is, into a small tree that is walked for each number; a division by zero gives 0,
// and a form past the last one the language has is the last one, so no number can ask for a
// text the catalogue lacks.
class PluralRule {
 public:
  // English's: one for 1, the other for every other number.
  PluralRule();

  // The rule of a "Plural-Forms" header's value; an error says what in it is wrong.
  static Expected<PluralRule> Parse(std::string_view header);

  std::uint32_t Forms() const { return forms_; }
  std::uint32_t FormOf(std::uint64_t n) const;

 private:
  struct Node {
    enum class Kind : std::uint8_t { Number, N, Not, Binary, Choice } kind;
    char op = 0;  // of a Binary: one of + - * / % < > = (==) ! (!=) l (<=) g (>=) & (&&) | (||)
    std::uint64_t value = 0;
    int a = -1, b = -1, c = -1;  // operands, as indices into nodes_
  };
  class Reader;

  std::uint64_t Evaluate(int node, std::uint64_t n) const;

  std::vector<Node> nodes_;
  int root_ = 0;
  std::uint32_t forms_ = 2;
};

}  // namespace engine
