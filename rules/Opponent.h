#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "rules/Board.h"

namespace rules {

// The computer plays the second side, 'C', on the 3x3 board. Positions are scored from the
// first side's view (+10 a line of 'P', -10 a line of 'C', 0 a full board without a line);
// the first side maximises and the computer minimises.

// The exhaustive game-tree search. `depth` counts the moves made below the search root.
// A won or full position returns its score unchanged; an inner position where the first side
// is to move returns the largest value of its children minus `depth`, one where the second
// side is to move the smallest plus `depth`. `alpha` and `beta` are handed down and play no
// other part: nothing is pruned. The board is the same afterwards.
//
// The value depends on nothing but the position, `depth` and the side to move, so it is
// remembered once computed: the opening move on an empty board is a few thousand distinct
// positions rather than half a million calls, and a reply after that is a table lookup.
int MiniMax(Board3& board, int depth, int alpha, int beta, bool MaximizingPlayer);

// The computer's searched move: no move on a decided or full board; otherwise the empty cell
// whose search value is smallest, the first in row-major order among equals.
std::optional<Cell> SearchedMove(Board3& board);

// What the search has done since its counts were last cleared: the positions it worked out,
// and the times a position's value was taken from what it remembered instead. They pin the
// search the game ships, as a change of its shape shows in them before it shows in a move.
struct SearchCounts {
  long positionsSearched = 0;
  long tableHits = 0;
  friend bool operator==(const SearchCounts&, const SearchCounts&) = default;
};
SearchCounts CountsSinceCleared();

// Clears the counts. With Memory::Forget the search also forgets every value it remembered,
// so that the next search runs cold, as the first one of the game does.
enum class Memory { Keep, Forget };
void ClearSearchCounts(Memory memory = Memory::Keep);

// A uniformly random integer in the half-open range [lo, hi).
using RandomRange = std::function<int(int lo, int hi)>;

// The computer's random move: one of the empty cells in row-major order, drawn through
// `random`. A decided board is not tested for; a board without an empty cell has no move.
std::optional<Cell> RandomMove(const Board3& board, const RandomRange& random);

// The names of the three difficulty buttons, which are also the difficulty's values, and the
// list of them from the easiest, the only one the game keeps: the buttons are made, switched
// and a stored difficulty checked by it.
inline constexpr std::string_view kEasy = "EasyButton";
inline constexpr std::string_view kMedium = "MediumButton";
inline constexpr std::string_view kHard = "HardButton";
inline constexpr std::array<std::string_view, 3> kDifficulties = {kEasy, kMedium, kHard};

// Which reply the computer makes, by difficulty: Easy random; Medium random while
// `computersFirstTurn` is set (which the choice then clears), searched after that; Hard
// searched; any other value none.
enum class Reply { Random, Searched, None };
Reply ChooseReply(std::string_view difficulty, bool& computersFirstTurn);

}  // namespace rules
