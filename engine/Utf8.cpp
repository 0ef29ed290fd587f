#include "engine/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace engine::utf8 {

namespace {

#include "engine/UnicodeTable.inc"

// A character's properties as the table holds them: its grapheme cluster break property in the
// low four bits, whether it is a pictograph (an emoji, or a place kept for one), its part in an
// Indic conjunct, its line breaking (LineBreak) and its direction (Direction).
enum Break : unsigned {
  kOther,
  kCR,
  kLF,
  kControl,
  kExtend,
  kZwj,
  kRegionalIndicator,
  kPrepend,
  kSpacingMark,
  kL,
  kV,
  kT,
  kLV,
  kLVT
};
constexpr unsigned kBreakBits = 0xF;
constexpr unsigned kPictograph = 1U << 4;
constexpr unsigned kConjunctBits = 3U << 5;
constexpr unsigned kConjunctConsonant = 1U << 5;
constexpr unsigned kConjunctLinker = 2U << 5;
constexpr unsigned kConjunctExtend = 3U << 5;
constexpr unsigned kLineBreakShift = 7;
constexpr unsigned kDirectionShift = 9;

// A table of runs as the lookups read it: sorted, each entry the first character of a run
// shifted above the run's value.
struct Runs {
  std::vector<std::uint32_t> entries;
  std::uint32_t shift;
};

// Expands a table from the compact form it is shipped in (see UnicodeTable.inc), half the
// size of the expanded one and a third of it compressed, as the browser downloads it;
// expanding takes a fraction of a millisecond, once.
template <std::size_t kCount>
Runs Expanded(const std::uint16_t* values, const unsigned char* distances,
              const unsigned char (&indices)[kCount], std::uint32_t shift) {
  Runs runs{std::vector<std::uint32_t>(kCount), shift};
  std::uint32_t first = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    std::uint32_t distance = 0;
    for (unsigned bits = 0;; bits += 7) {
      const unsigned char byte = *distances++;
      distance |= static_cast<std::uint32_t>(byte & 0x7F) << bits;
      if (byte < 0x80) break;
    }
    first += distance;
    runs.entries[i] = (first << shift) | values[indices[i]];
  }
  return runs;
}

const Runs& PropertyRuns() {
  static const Runs runs =
      Expanded(kPropertyValues, kPropertyDistances, kPropertyIndices, kPropertyShift);
  return runs;
}

const Runs& ScriptRuns() {
  static const Runs runs = Expanded(kScriptValues, kScriptDistances, kScriptIndices, kScriptShift);
  return runs;
}

// The value of the run that `c` falls in: the last one that starts at or before it.
std::uint32_t RunOf(const Runs& runs, char32_t c) {
  if (c > 0x10FFFF) c = kReplacement;
  const std::uint32_t mask = (1U << runs.shift) - 1;
  const std::uint32_t key = (static_cast<std::uint32_t>(c) << runs.shift) | mask;
  return *(std::upper_bound(runs.entries.begin(), runs.entries.end(), key) - 1) & mask;
}

unsigned PropertiesOf(char32_t c) {
  return RunOf(PropertyRuns(), c);
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

Character Decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  unsigned char low = 0x80;   // the second byte's range, narrowed where the lead byte alone
  unsigned char high = 0xBF;  // would allow an overlong form, a surrogate or > U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    low = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    high = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    length = 3;
  } else if (lead == 0xF0) {
    length = 4;
    low = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    high = 0x8F;
  } else {
    return {};
  }
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const bool inRange = at + k < text.size() && byte(k) >= (k == 1 ? low : 0x80) &&
                         byte(k) <= (k == 1 ? high : 0xBF);
    if (!inRange) return {kReplacement, k, false};
    code = (code << 6) | (byte(k) & 0x3F);
  }
  return {code, length, true};
}

std::size_t FirstInvalid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Character c = Decode(text, at);
    if (!c.valid) return at;
    at += c.length;
  }
  return std::string_view::npos;
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t CharacterStartAtOrBefore(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  // A character takes at most four bytes: its start is at most three bytes back, and it is
  // the start only when what it reads reaches past `at`.
  std::size_t start = at;
  while (start > 0 && at - start < 3 && IsContinuation(static_cast<unsigned char>(text[start])))
    --start;
  return start + Decode(text, start).length > at ? start : at;
}

std::size_t StartOfLastCharacters(std::string_view text, std::size_t count) {
  if (count == 0) return text.size();
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); at += Decode(text, at).length) starts.push_back(at);
  return count >= starts.size() ? 0 : starts[starts.size() - count];
}

LineBreak LineBreakOf(char32_t c) {
  return static_cast<LineBreak>((PropertiesOf(c) >> kLineBreakShift) & 3U);
}

Direction DirectionOf(char32_t c) {
  return static_cast<Direction>((PropertiesOf(c) >> kDirectionShift) & 3U);
}

std::string_view ScriptOf(char32_t c) {
  return kScriptTags[RunOf(ScriptRuns(), c)];
}

bool ClusterBreaker::StartsCluster(char32_t c) {
  const unsigned now = PropertiesOf(c);
  const unsigned before = previous_ & kBreakBits;
  const unsigned kind = now & kBreakBits;
  const auto is = [](unsigned k, std::initializer_list<unsigned> kinds) {
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
  };
  // The rules of Unicode's text segmentation, in its order: the first that matches decides.
  const bool starts = [&] {
    if (first_) return true;
    if (before == kCR && kind == kLF) return false;
    if (is(before, {kControl, kCR, kLF}) || is(kind, {kControl, kCR, kLF})) return true;
    // The jamo of one Hangul syllable.
    if (before == kL && is(kind, {kL, kV, kLV, kLVT})) return false;
    if (is(before, {kLV, kV}) && is(kind, {kV, kT})) return false;
    if (is(before, {kLVT, kT}) && kind == kT) return false;
    if (is(kind, {kExtend, kZwj, kSpacingMark}) || before == kPrepend) return false;
    // A consonant joined to the one before by a virama.
    if (conjunct_ == Conjunct::Linked && (now & kConjunctBits) == kConjunctConsonant) return false;
    // An emoji sequence joined by a zero-width joiner.
    if (joinedPictograph_ && (now & kPictograph) != 0) return false;
    // The second half of a flag.
    return !(kind == kRegionalIndicator && before == kRegionalIndicator && oddIndicators_);
  }();

  first_ = false;
  previous_ = now;
  oddIndicators_ = kind == kRegionalIndicator && (starts || !oddIndicators_);
  joinedPictograph_ = afterPictograph_ && kind == kZwj;
  afterPictograph_ = (now & kPictograph) != 0 || (afterPictograph_ && kind == kExtend);
  switch (now & kConjunctBits) {
    case kConjunctConsonant:
      conjunct_ = Conjunct::Consonant;
      break;
    case kConjunctLinker:
      if (conjunct_ != Conjunct::None) conjunct_ = Conjunct::Linked;
      break;
    case kConjunctExtend:
      break;
    default:
      conjunct_ = Conjunct::None;
  }
  return starts;
}

namespace {

// Calls `visit` with the offset of each cluster's start, in order.
template <class Visit>
void ForEachClusterStart(std::string_view text, Visit visit) {
  ClusterBreaker breaker;
  for (std::size_t at = 0; at < text.size();) {
    const Character c = Decode(text, at);
    if (breaker.StartsCluster(c.code)) visit(at);
    at += c.length;
  }
}

}  // namespace

std::vector<std::size_t> ClusterBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries;
  ForEachClusterStart(text, [&](std::size_t at) { boundaries.push_back(at); });
  boundaries.push_back(text.size());
  return boundaries;
}

std::size_t CountClusters(std::string_view text) {
  std::size_t count = 0;
  ForEachClusterStart(text, [&](std::size_t) { ++count; });
  return count;
}

std::size_t LastClusterStart(std::string_view text) {
  std::size_t last = 0;
  ForEachClusterStart(text, [&](std::size_t at) { last = at; });
  return last;
}

std::size_t ClusterStartAtOrBefore(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  std::size_t found = 0;
  ForEachClusterStart(text, [&](std::size_t start) {
    if (start <= at) found = start;
  });
  return found;
}

}  // namespace engine::utf8
