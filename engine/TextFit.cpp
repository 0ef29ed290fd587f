#include "engine/TextFit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

std::string WithEllipsis(std::string_view start, std::string_view end) {
  while (!start.empty() && start.back() == ' ') start.remove_suffix(1);
  return std::string(start) + std::string(kEllipsis) + std::string(end);
}

// The last of `candidates` (in the order in which the texts they stand for grow) that `fits`,
// found by bisection, since a longer text is never narrower; none when not even the first one
// fits.
std::optional<std::size_t> LastThatFits(const std::vector<std::size_t>& candidates,
                                        const std::function<bool(std::size_t)>& fits) {
  if (candidates.empty() || !fits(candidates.front())) return std::nullopt;
  std::size_t lo = 0;  // fits
  std::size_t hi = candidates.size();
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (fits(candidates[mid])) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return candidates[lo];
}

}  // namespace

std::string ShortenToWidth(std::string_view text, int room,
                           const std::function<int(std::string_view)>& widthOf,
                           std::size_t keptTail) {
  if (widthOf(text) <= room) return std::string(text);

  // The kept end grows to the start of the character it begins in; the rest is shortened at
  // the end of any of its characters.
  const std::size_t tailStart =
      keptTail == 0
          ? text.size()
          : utf8::ClusterStartAtOrBefore(text, text.size() - std::min(keptTail, text.size()));
  const std::string_view head = text.substr(0, tailStart);
  const std::string_view tail = text.substr(tailStart);
  std::vector<std::size_t> lengths = utf8::ClusterBoundaries(head);
  lengths.pop_back();  // the whole of it does not fit
  const std::optional<std::size_t> kept = LastThatFits(lengths, [&](std::size_t length) {
    return widthOf(WithEllipsis(head.substr(0, length), tail)) <= room;
  });
  if (kept) return WithEllipsis(head.substr(0, *kept), tail);
  // Not even the kept end fits with an ellipsis before it: the line is shortened as a whole.
  return tail.empty() ? std::string() : ShortenToWidth(text, room, widthOf);
}

std::string ShortenStartToWidth(std::string_view text, int room,
                                const std::function<int(std::string_view)>& widthOf) {
  if (widthOf(text) <= room) return std::string(text);
  const auto rest = [&](std::size_t start) {
    std::string_view end = text.substr(start);
    while (!end.empty() && end.front() == ' ') end.remove_prefix(1);
    return std::string(kEllipsis) + std::string(end);
  };
  // The starts from the last one on, so that the ends they leave grow.
  std::vector<std::size_t> starts = utf8::ClusterBoundaries(text);
  starts.erase(starts.begin());  // the whole of it does not fit
  std::reverse(starts.begin(), starts.end());
  const std::optional<std::size_t> start =
      LastThatFits(starts, [&](std::size_t at) { return widthOf(rest(at)) <= room; });
  return start ? rest(*start) : std::string();
}

namespace {

// The longest start of `word` that fits, at least its first character.
std::size_t FittingStart(std::string_view word, int room,
                         const std::function<int(std::string_view)>& widthOf) {
  const std::vector<std::size_t> ends = utf8::ClusterBoundaries(word);
  std::size_t fits = 0;
  for (std::size_t i = 1; i < ends.size(); ++i) {
    if (fits > 0 && widthOf(word.substr(0, ends[i])) > room) break;
    fits = ends[i];
  }
  return fits;
}

// A stretch of a paragraph between two places where a line may break.
struct Piece {
  std::string text;
  bool afterSpace = false;  // a space stands before it, unless a line starts with it
};

// A paragraph cut where its lines may break: at spaces (which are dropped there, a run of them
// counting as one), between ideographs and after the separators of a path or an address ("/",
// "\\"), but never before closing punctuation or after opening punctuation.
std::vector<Piece> PiecesOf(std::string_view paragraph) {
  using utf8::LineBreak;
  std::vector<Piece> pieces;
  bool space = false;  // a space since the last cluster
  LineBreak last = LineBreak::Other;
  bool afterSeparator = false;  // the cluster before was a path's separator
  const std::vector<std::size_t> clusters = utf8::ClusterBoundaries(paragraph);
  for (std::size_t i = 0; i + 1 < clusters.size(); ++i) {
    const std::string_view cluster = paragraph.substr(clusters[i], clusters[i + 1] - clusters[i]);
    if (cluster == " ") {
      space = true;
      continue;
    }
    const LineBreak kind = utf8::LineBreakOf(utf8::Decode(cluster, 0).code);
    const bool separator = cluster == "/" || cluster == "\\";
    const bool breaks =
        pieces.empty() || (kind != LineBreak::Closing && last != LineBreak::Opening &&
                           (space || last == LineBreak::Ideograph || kind == LineBreak::Ideograph ||
                            (afterSeparator && !separator)));
    if (breaks) {
      pieces.push_back({std::string(cluster), space && !pieces.empty()});
    } else {
      if (space) pieces.back().text += ' ';
      pieces.back().text += cluster;
    }
    space = false;
    last = kind;
    afterSeparator = separator;
  }
  return pieces;
}

}  // namespace

std::vector<std::string> WrapToWidth(std::string_view text, int room,
                                     const std::function<int(std::string_view)>& widthOf) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    for (const Piece& piece : PiecesOf(text.substr(start, end - start))) {
      std::string joined =
          line.empty() ? piece.text : line + (piece.afterSpace ? " " : "") + piece.text;
      if (widthOf(joined) <= room) {
        line = std::move(joined);
        continue;
      }
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      std::string_view word = piece.text;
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
