#include "engine/TextFit.h"

#include <vector>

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

}  // namespace engine
