#include "engine/PluralRule.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

// More forms than any language has; a header asking for more is damaged.
constexpr std::uint32_t kMostForms = 32;
// Deeper than any real rule nests; a deeper one is damaged, and never runs the stack out.
constexpr int kDeepest = 64;

// The number written at the start of `text`, which is taken off it; nothing where no digit
// stands there or the number is too large for a form count.
std::optional<std::uint64_t> TakeNumber(std::string_view& text) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    ++i;
  }
  if (i == 0) return std::nullopt;
  text.remove_prefix(i);
  return value;
}

// What follows `key` in the header ("nplurals=" gives "3; plural=..."), nothing if absent.
std::optional<std::string_view> After(std::string_view header, std::string_view key) {
  const std::size_t at = header.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  return header.substr(at + key.size());
}

// The binary operators by C's precedence, the loosest first, each two-character one before
// the one-character one it starts with; `op` names each in one character for Apply.
struct Operator {
  std::string_view token;
  int level;
  char op;
};
constexpr Operator kOperators[] = {{"||", 0, '|'}, {"&&", 1, '&'}, {"==", 2, '='}, {"!=", 2, '!'},
                                   {"<=", 3, 'l'}, {">=", 3, 'g'}, {"<", 3, '<'},  {">", 3, '>'},
                                   {"+", 4, '+'},  {"-", 4, '-'},  {"*", 5, '*'},  {"/", 5, '/'},
                                   {"%", 5, '%'}};
constexpr int kLevels = 6;

std::uint64_t Apply(char op, std::uint64_t a, std::uint64_t b) {
  switch (op) {
    case '|':
      return a != 0 || b != 0;
    case '&':
      return a != 0 && b != 0;
    case '=':
      return a == b;
    case '!':
      return a != b;
    case 'l':
      return a <= b;
    case 'g':
      return a >= b;
    case '<':
      return a < b;
    case '>':
      return a > b;
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      return b == 0 ? 0 : a / b;
    default:  // '%'
      return b == 0 ? 0 : a % b;
  }
}

}  // namespace

// Reads the expression by C's precedence and works out its value for one n as it goes. Both
// sides of && and || and both branches of the ternary are read and worked out: they are plain
// numbers here, and reading all of it is what finds every error.
class PluralRule::Reader {
 public:
  Reader(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

  Expected<std::uint64_t> Whole() {
    const std::uint64_t value = Choice(0);
    SkipSpace();
    if (failed_ || !(text_.empty() || text_.front() == ';'))
      return Error{"the plural rule cannot be read at \"" + std::string(text_.substr(0, 12)) +
                   "\""};
    return value;
  }

 private:
  void SkipSpace() {
    while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.front())))
      text_.remove_prefix(1);
  }
  bool Take(std::string_view token) {
    SkipSpace();
    if (text_.substr(0, token.size()) != token) return false;
    text_.remove_prefix(token.size());
    return true;
  }
  std::uint64_t Fail() {
    failed_ = true;
    return 0;
  }

  std::uint64_t Choice(int depth) {
    if (depth > kDeepest) return Fail();
    const std::uint64_t condition = Binary(0, depth);
    if (failed_ || !Take("?")) return condition;
    const std::uint64_t then = Choice(depth + 1);
    if (failed_ || !Take(":")) return Fail();
    const std::uint64_t otherwise = Choice(depth + 1);
    return condition != 0 ? then : otherwise;
  }
  // The operators of `level` and tighter ones, each level's taken from the left.
  std::uint64_t Binary(int level, int depth) {
    if (level == kLevels) return Unary(depth);
    std::uint64_t left = Binary(level + 1, depth);
    for (bool more = true; more && !failed_;) {
      more = false;
      for (const Operator& op : kOperators) {
        if (op.level == level && Take(op.token)) {
          left = Apply(op.op, left, Binary(level + 1, depth));
          more = true;
          break;
        }
      }
    }
    return left;
  }
  std::uint64_t Unary(int depth) {
    if (depth > kDeepest) return Fail();
    if (Take("!")) return Unary(depth + 1) == 0;
    if (Take("(")) {
      const std::uint64_t inner = Choice(depth + 1);
      return Take(")") ? inner : Fail();
    }
    if (Take("n")) return n_;
    const std::optional<std::uint64_t> number = TakeNumber(text_);
    return number ? *number : Fail();
  }

  std::string_view text_;
  std::uint64_t n_;
  bool failed_ = false;
};

Expected<PluralRule> PluralRule::Parse(std::string_view header) {
  std::optional<std::string_view> count = After(header, "nplurals=");
  const std::optional<std::uint64_t> forms = count ? TakeNumber(*count) : std::nullopt;
  if (!forms || *forms == 0 || *forms > kMostForms)
    return Error{"the plural forms header gives no count of forms from 1 to 32"};
  const std::optional<std::string_view> expression = After(header, "plural=");
  if (!expression) return Error{"the plural forms header has no plural= rule"};
  // Whether it can be read does not depend on n.
  Expected<std::uint64_t> checked = Reader(*expression, 0).Whole();
  if (!checked) return checked.GetError();
  PluralRule rule;
  rule.expression_ = *expression;
  rule.forms_ = static_cast<std::uint32_t>(*forms);
  return rule;
}

std::uint32_t PluralRule::FormOf(std::uint64_t n) const {
  // Read when the rule was, so it cannot fail now.
  const Expected<std::uint64_t> form = Reader(expression_, n).Whole();
  return form && *form < forms_ ? static_cast<std::uint32_t>(*form) : forms_ - 1;
}

}  // namespace engine
