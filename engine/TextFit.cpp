#include "engine/TextFit.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

bool StartsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::string WithEllipsis(std::string_view text, std::size_t length) {
  std::string_view start = text.substr(0, length);
  while (!start.empty() && start.back() == ' ') start.remove_suffix(1);
  return std::string(start) + std::string(kEllipsis);
}

}  // namespace

std::string ShortenToWidth(std::string_view text, int room,
                           const std::function<int(std::string_view)>& widthOf) {
  if (widthOf(text) <= room) return std::string(text);

  // Every length that ends at a character boundary, shortest first. The width of a start
  // grows with its length, so the longest one that fits is found by bisection.
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (StartsCharacter(text[i])) lengths.push_back(i);
  auto fits = [&](std::size_t length) { return widthOf(WithEllipsis(text, length)) <= room; };
  if (lengths.empty() || !fits(lengths.front())) return {};
  std::size_t lo = 0;  // fits
  std::size_t hi = lengths.size();
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (fits(lengths[mid])) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return WithEllipsis(text, lengths[lo]);
}

namespace {

// The longest start of `word` that fits, at least its first character.
std::size_t FittingStart(std::string_view word, int room,
                         const std::function<int(std::string_view)>& widthOf) {
  std::size_t fits = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && !StartsCharacter(word[end])) continue;
    if (fits > 0 && widthOf(word.substr(0, end)) > room) break;
    fits = end;
  }
  return fits;
}

}  // namespace

std::vector<std::string> WrapToWidth(std::string_view text, int room,
                                     const std::function<int(std::string_view)>& widthOf) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    while (!paragraph.empty()) {
      const std::size_t space = std::min(paragraph.find(' '), paragraph.size());
      std::string_view word = paragraph.substr(0, space);
      paragraph.remove_prefix(std::min(space + 1, paragraph.size()));
      if (word.empty()) continue;
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (widthOf(joined) <= room) {
        line = joined;
        continue;
      }
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      while (widthOf(word) > room) {
        const std::size_t cut = FittingStart(word, room, widthOf);
        if (cut == word.size()) break;  // one character wider than the room: a line alone
        lines.emplace_back(word.substr(0, cut));
        word.remove_prefix(cut);
      }
      line = std::string(word);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
