/*
 * Finds a finished line or a full grid on the 3x3 and 5x5 boards by walking constant tables of
 * winning lines. Each public function picks the table, and where needed the order array, for its
 * board size and hands them to templates shared by both sizes. The order arrays hold positions in
 * the tables, so a table and its order array have to change together. Nothing here keeps state
 * between calls, and the names and cells handed out refer to the tables themselves.
 */
#include "rules/Lines.h"

#include <algorithm>

namespace rules {

const std::array<Line<3>, 8> kLines3 = {{
    {"Row1", {{{0, 0}, {0, 1}, {0, 2}}}},
    {"Row2", {{{1, 0}, {1, 1}, {1, 2}}}},
    {"Row3", {{{2, 0}, {2, 1}, {2, 2}}}},
    {"Column1", {{{0, 0}, {1, 0}, {2, 0}}}},
    {"Column2", {{{0, 1}, {1, 1}, {2, 1}}}},
    {"Column3", {{{0, 2}, {1, 2}, {2, 2}}}},
    {"Diagnol1", {{{0, 0}, {1, 1}, {2, 2}}}},
    {"Diagnol2", {{{2, 0}, {1, 1}, {0, 2}}}},
}};

// Each row and column appears twice, as two overlapping runs of four. Five equal marks in row 0
// complete both "Row10" and "Row20"; "Row10" comes earlier in kOrder5, so it is the one reported.
const std::array<Line<4>, 28> kLines5 = {{
    {"Row10", {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}},
    {"Row11", {{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}},
    {"Row12", {{{2, 0}, {2, 1}, {2, 2}, {2, 3}}}},
    {"Row13", {{{3, 0}, {3, 1}, {3, 2}, {3, 3}}}},
    {"Row14", {{{4, 0}, {4, 1}, {4, 2}, {4, 3}}}},
    {"Row20", {{{0, 1}, {0, 2}, {0, 3}, {0, 4}}}},
    {"Row21", {{{1, 1}, {1, 2}, {1, 3}, {1, 4}}}},
    {"Row22", {{{2, 1}, {2, 2}, {2, 3}, {2, 4}}}},
    {"Row23", {{{3, 1}, {3, 2}, {3, 3}, {3, 4}}}},
    {"Row24", {{{4, 1}, {4, 2}, {4, 3}, {4, 4}}}},
    {"Column10", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
    {"Column11", {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}},
    {"Column12", {{{0, 2}, {1, 2}, {2, 2}, {3, 2}}}},
    {"Column13", {{{0, 3}, {1, 3}, {2, 3}, {3, 3}}}},
    {"Column14", {{{0, 4}, {1, 4}, {2, 4}, {3, 4}}}},
    {"Column20", {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
    {"Column21", {{{1, 1}, {2, 1}, {3, 1}, {4, 1}}}},
    {"Column22", {{{1, 2}, {2, 2}, {3, 2}, {4, 2}}}},
    {"Column23", {{{1, 3}, {2, 3}, {3, 3}, {4, 3}}}},
    {"Column24", {{{1, 4}, {2, 4}, {3, 4}, {4, 4}}}},
    {"Diagnol1", {{{0, 1}, {1, 2}, {2, 3}, {3, 4}}}},
    {"Diagnol2", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}},
    {"Diagnol3", {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}}},
    {"Diagnol4", {{{1, 0}, {2, 1}, {3, 2}, {4, 3}}}},
    {"Diagnol5", {{{0, 3}, {1, 2}, {2, 1}, {3, 0}}}},
    {"Diagnol6", {{{1, 3}, {2, 2}, {3, 1}, {4, 0}}}},
    {"Diagnol7", {{{0, 4}, {1, 3}, {2, 2}, {3, 1}}}},
    {"Diagnol8", {{{1, 4}, {2, 3}, {3, 2}, {4, 1}}}},
}};

namespace {

// The order in which the detection looks at the lines, as indices into the tables above.
constexpr std::array<int, 8> kOrder3 = {0, 3, 1, 4, 2, 5, 6, 7};

// Table indices: "Row1i" is i, "Row2i" 5 + i, "Column1i" 10 + i, "Column2i" 15 + i, and the
// diagonals follow from 20.
constexpr std::array<int, 28> kOrder5 = [] {
  std::array<int, 28> order{};
  int next = 0;
  // With half = 1 and i = 2 this appends 7 ("Row22"), then 17 ("Column22"). The two passes give 20
  // entries and the diagonals the other 8, which fills the array exactly.
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i < 5; ++i) {
      order[next++] = 5 * half + i;
      order[next++] = 10 + 5 * half + i;
    }
  for (int diagonal = 20; diagonal < 28; ++diagonal) order[next++] = diagonal;
  return order;
}();

template <class Grid, class Lines, class Order>
std::optional<Outcome> FirstCompleteLine(const Grid& board, const Lines& lines,
                                         const Order& order) {
  for (const int index : order) {
    const auto& line = lines[index];
    const char16_t mark = board[line.cells[0].row][line.cells[0].column];
    // Blanks and the code 0 of an unfilled grid are passed over here; otherwise a line of equal
    // blanks would count as complete.
    if (mark != kFirstSide && mark != kSecondSide) continue;
    const bool complete = std::all_of(line.cells.begin(), line.cells.end(), [&](const Cell& c) {
      return board[c.row][c.column] == mark;
    });
    if (complete) return Outcome{mark == kFirstSide ? kPlayer : kComputer, line.name};
  }
  return std::nullopt;
}

template <class Grid>
bool IsFull(const Grid& board) {
  // Only kEmpty counts as open, so a cell holding code 0 is taken as filled.
  for (const auto& row : board)
    for (const char16_t cell : row)
      if (cell == kEmpty) return false;
  return true;
}

template <class Lines>
std::span<const Cell> FindLine(const Lines& lines, std::string_view name) {
  for (const auto& line : lines)
    if (line.name == name) return line.cells;
  return {};
}

template <class Grid, class Lines, class Order>
std::optional<Outcome> Detect(const Grid& board, const Lines& lines, const Order& order) {
  if (auto win = FirstCompleteLine(board, lines, order)) return win;
  if (IsFull(board)) return Outcome{kTie, std::nullopt};
  return std::nullopt;
}

}  // namespace

// The board's contents are not read; its type selects the table. That matters because names recur:
// "Diagnol1" starts at [0, 0] here but at [0, 1] on the 5x5 board.
std::span<const Cell> LineCells(const Board3&, std::string_view name) {
  return FindLine(kLines3, name);
}

std::span<const Cell> LineCells(const Board5&, std::string_view name) {
  return FindLine(kLines5, name);
}

std::optional<Outcome> DetectResult(const Board3& board) {
  return Detect(board, kLines3, kOrder3);
}

std::optional<Outcome> DetectResult(const Board5& board) {
  return Detect(board, kLines5, kOrder5);
}

// Asks for a line directly instead of going through Detect, whose tie outcome would fall into the
// -10 branch below.
int CheckWinner(const Board3& board) {
  const auto win = FirstCompleteLine(board, kLines3, kOrder3);
  if (!win) return 0;
  return win->winner == kPlayer ? 10 : -10;
}

bool CheckTie(const Board3& board) {
  return IsFull(board);
}

}  // namespace rules
