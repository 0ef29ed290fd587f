#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "rules/Board.h"

namespace rules {

// The words of a result. `winner` is one of the first four; "Computer" names the second side
// also when it is a person. `winningLine` is "None" or a line name of the board's table.
inline constexpr std::string_view kNone = "None";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kComputer = "Computer";
inline constexpr std::string_view kTie = "Tie";

// A named line and its cells, listed in the order in which a won line is highlighted.
template <int Length>
struct Line {
  std::string_view name;
  std::array<Cell, Length> cells;
};

// The eight lines of the 3x3 board and the 28 lines of four cells of the 5x5 board, in
// the order of their tables. The names are the game's own, "Diagnol" spelling included.
extern const std::array<Line<3>, 8> kLines3;
extern const std::array<Line<4>, 28> kLines5;

// The cells of the named line; no cells for "None" or any name outside the board's table.
std::span<const Cell> LineCells(const Board3&, std::string_view name);
std::span<const Cell> LineCells(const Board5&, std::string_view name);

// A decided game: who won ("Player", "Computer" or "Tie") and, for a win, the line.
// A tie names no line: the screen's `winningLine` keeps its value.
struct Outcome {
  std::string_view winner;
  std::optional<std::string_view> line;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Result detection. The lines are looked at in a fixed order and the first complete one
// decides, so a move that completes a line and fills the board is a win, never a tie.
// 3x3: row i then column i for i = 0..2, then "Diagnol1", then "Diagnol2".
// 5x5: the first four cells of row i then of column i for i = 0..4, then the last four
// cells of row i then of column i for i = 0..4, then "Diagnol1" to "Diagnol8".
std::optional<Outcome> DetectResult(const Board3& board);
std::optional<Outcome> DetectResult(const Board5& board);

// The score the computer's search works with: +10 when the first side has a complete line,
// -10 when the second side has one, 0 otherwise (full or not), in the detection order.
int CheckWinner(const Board3& board);

// True when no cell holds a blank. Lines are not looked at: callers test for a win first.
bool CheckTie(const Board3& board);

}  // namespace rules
