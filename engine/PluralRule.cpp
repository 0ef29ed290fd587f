#include "engine/PluralRule.h"

#include <cctype>
#include <optional>
#include <string>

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

}  // namespace

// Reads the expression by C's precedence, one level a function, into the rule's nodes.
class PluralRule::Reader {
 public:
  Reader(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

  Expected<int> Whole() {
    const int root = Choice(0);
    SkipSpace();
    if (failed_ || !(text_.empty() || text_.front() == ';'))
      return Error{"the plural rule cannot be read at \"" + std::string(text_.substr(0, 12)) +
                   "\""};
    return root;
  }

 private:
  int Add(Node node) {
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
  }
  int Binary(char op, int a, int b) {
    return Add({.kind = Node::Kind::Binary, .op = op, .a = a, .b = b});
  }
  void SkipSpace() {
    while (!text_.empty() && std::isspace(static_cast<unsigned char>(text_.front())))
      text_.remove_prefix(1);
  }
  // Takes `token` if the text goes on with it (and, for "<" or "!", not with "<=" or "!=").
  bool Take(std::string_view token) {
    SkipSpace();
    if (text_.substr(0, token.size()) != token) return false;
    if (token.size() == 1 && text_.size() > 1 && text_[1] == '=' &&
        std::string_view("<>!=").find(token[0]) != std::string_view::npos)
      return false;
    text_.remove_prefix(token.size());
    return true;
  }
  int Fail() {
    failed_ = true;
    return 0;
  }

  int Choice(int depth) {
    if (depth > kDeepest) return Fail();
    const int condition = Or(depth);
    if (!Take("?")) return condition;
    const int then = Choice(depth + 1);
    if (!Take(":")) return Fail();
    const int otherwise = Choice(depth + 1);
    return Add({.kind = Node::Kind::Choice, .a = condition, .b = then, .c = otherwise});
  }
  int Or(int depth) {
    int left = And(depth);
    while (!failed_ && Take("||")) left = Binary('|', left, And(depth));
    return left;
  }
  int And(int depth) {
    int left = Equality(depth);
    while (!failed_ && Take("&&")) left = Binary('&', left, Equality(depth));
    return left;
  }
  int Equality(int depth) {
    int left = Relation(depth);
    while (!failed_) {
      if (Take("==")) {
        left = Binary('=', left, Relation(depth));
      } else if (Take("!=")) {
        left = Binary('!', left, Relation(depth));
      } else {
        break;
      }
    }
    return left;
  }
  int Relation(int depth) {
    int left = Sum(depth);
    while (!failed_) {
      if (Take("<=")) {
        left = Binary('l', left, Sum(depth));
      } else if (Take(">=")) {
        left = Binary('g', left, Sum(depth));
      } else if (Take("<")) {
        left = Binary('<', left, Sum(depth));
      } else if (Take(">")) {
        left = Binary('>', left, Sum(depth));
      } else {
        break;
      }
    }
    return left;
  }
  int Sum(int depth) {
    int left = Product(depth);
    while (!failed_) {
      if (Take("+")) {
        left = Binary('+', left, Product(depth));
      } else if (Take("-")) {
        left = Binary('-', left, Product(depth));
      } else {
        break;
      }
    }
    return left;
  }
  int Product(int depth) {
    int left = Unary(depth);
    while (!failed_) {
      if (Take("*")) {
        left = Binary('*', left, Unary(depth));
      } else if (Take("/")) {
        left = Binary('/', left, Unary(depth));
      } else if (Take("%")) {
        left = Binary('%', left, Unary(depth));
      } else {
        break;
      }
    }
    return left;
  }
  int Unary(int depth) {
    if (depth > kDeepest) return Fail();
    if (Take("!")) return Add({.kind = Node::Kind::Not, .a = Unary(depth + 1)});
    if (Take("(")) {
      const int inner = Choice(depth + 1);
      return Take(")") ? inner : Fail();
    }
    if (Take("n")) return Add({.kind = Node::Kind::N});
    SkipSpace();
    const std::optional<std::uint64_t> number = TakeNumber(text_);
    if (!number) return Fail();
    return Add({.kind = Node::Kind::Number, .value = *number});
  }

  std::string_view text_;
  std::vector<Node>& nodes_;
  bool failed_ = false;
};

PluralRule::PluralRule()
    : nodes_{{.kind = Node::Kind::N},
             {.kind = Node::Kind::Number, .value = 1},
             {.kind = Node::Kind::Binary, .op = '!', .a = 0, .b = 1}},
      root_(2) {}

Expected<PluralRule> PluralRule::Parse(std::string_view header) {
  std::optional<std::string_view> count = After(header, "nplurals=");
  const std::optional<std::uint64_t> forms = count ? TakeNumber(*count) : std::nullopt;
  if (!forms || *forms == 0 || *forms > kMostForms)
    return Error{"the plural forms header gives no count of forms from 1 to 32"};
  const std::optional<std::string_view> expression = After(header, "plural=");
  if (!expression) return Error{"the plural forms header has no plural= rule"};
  PluralRule rule;
  rule.nodes_.clear();
  rule.forms_ = static_cast<std::uint32_t>(*forms);
  Expected<int> root = Reader(*expression, rule.nodes_).Whole();
  if (!root) return root.GetError();
  rule.root_ = *root;
  return rule;
}

std::uint32_t PluralRule::FormOf(std::uint64_t n) const {
  const std::uint64_t form = Evaluate(root_, n);
  return form < forms_ ? static_cast<std::uint32_t>(form) : forms_ - 1;
}

std::uint64_t PluralRule::Evaluate(int index, std::uint64_t n) const {
  const Node& node = nodes_[static_cast<std::size_t>(index)];
  switch (node.kind) {
    case Node::Kind::Number:
      return node.value;
    case Node::Kind::N:
      return n;
    case Node::Kind::Not:
      return Evaluate(node.a, n) == 0;
    case Node::Kind::Choice:
      return Evaluate(node.a, n) != 0 ? Evaluate(node.b, n) : Evaluate(node.c, n);
    case Node::Kind::Binary:
      break;
  }
  const std::uint64_t a = Evaluate(node.a, n);
  // Both sides of && and || are plain numbers here, so neither needs to be left unevaluated.
  const std::uint64_t b = Evaluate(node.b, n);
  switch (node.op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    case '/':
      return b == 0 ? 0 : a / b;
    case '%':
      return b == 0 ? 0 : a % b;
    case '<':
      return a < b;
    case '>':
      return a > b;
    case 'l':
      return a <= b;
    case 'g':
      return a >= b;
    case '=':
      return a == b;
    case '!':
      return a != b;
    case '&':
      return a != 0 && b != 0;
    default:
      return a != 0 || b != 0;  // '|'
  }
}

}  // namespace engine
