#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Element.h"
#include "rules/Board.h"
#include "rules/Lines.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/Motions.h"

namespace screens {

class ToastScript;

// What the two game screens' controllers share whatever the size of their board: the marks
// and names of the two sides, the header's sign of whose turn it is, the result pop-up, the
// tally and the requests taken every frame. The first side's mark is 'P' and its name
// `firstPlayerName`; the second side's mark is 'C' and its name `secondPlayerName`, the
// computer or a second player. Wherever a name here says "player" it is the first side, and
// "computer" the second, also when the second side is a person. The side that opens a game
// has the tick. A screen reader is told what a player sees: each cell's mark, the marks and
// names of the sides and whose turn it is, and each move, the computer's pause, a new game and
// its result as they come.
class MatchScriptBase : public engine::Behaviour {
 public:
  // Given by the screen's set-up.
  engine::Picture tickImage;
  engine::Picture crossImage;
  engine::Picture redTickImage;  // a tick in a line the second side won
  engine::Picture redCrossImage;
  engine::Picture greenTickImage;  // a tick in a line the first side won
  engine::Picture greenCrossImage;
  engine::TextLabel* winsText = nullptr;   // the first side's wins, as decimal text
  engine::TextLabel* losesText = nullptr;  // the second side's wins, not the first side's losses
  engine::TextLabel* drawsText = nullptr;
  engine::SoundClip clipForPlayer;    // the first side's move
  engine::SoundClip clipForComputer;  // the second side's, a second player's too
  ToastScript* toast = nullptr;       // where the player is told what went wrong

  // The header's sign of whose turn it is: each side's name and mark, [0] the first side's
  // and [1] the second's, lit for the side to move and dimmed for the other; a bar under the
  // mark of the side to move; and a small sign under the second side's name while the
  // computer's reply is pending. Given by the set-up.
  struct TurnSigns {
    std::array<engine::TextLabel*, 2> names{};
    std::array<engine::Image*, 2> marks{};
    std::array<engine::Element*, 2> bars{};
    engine::Element* thinking = nullptr;
  };
  TurnSigns turnSigns;

  bool gameEnd = false;

  // The mark to move, shown faintly on the cell it would go to; its ghost is given by the
  // set-up.
  motions::MarkPreview preview;

  // A frame of a game screen: the requests other screens made of it, then whose turn it is.
  void OnFrame() final;

 protected:
  explicit MatchScriptBase(int boardSize) : boardSize_(boardSize) {}

  engine::Element& Get(std::string_view name) const;

  enum class Turn { FirstSide, SecondSide, Nobody };
  // Shows whose turn it is; once the game is over it is nobody's, and neither side is dimmed.
  void ShowTurn(Turn turn, bool thinking);

  // The first step of a game screen's start-up. A settings file that cannot be read does not
  // stop the game: it is reported, the difficulty stays what it was, and the player is told,
  // once a run.
  void LoadDifficulty();

  // The pictures of the two sides for a game that `firstSideOpens` or not, shown beside their
  // names.
  void ChooseMarks(bool firstSideOpens);
  // The two sides' names in the header. A stored name left empty is shown as the side's
  // default ("Player"; "Computer", or "Player 2" for a second person), and stays empty in
  // the options.
  void ShowNames();
  // A mark placed: its sound when the sound is on, and a game under way, which no
  // interstitial covers. A cleared board has none under way, and starts a new game, which a
  // screen reader is told of once the frame shows who opens it.
  void NoteMove(const engine::SoundClip& clip);
  void NoteBoardCleared();
  // What a screen reader is told of a cell: its place, the mark its picture shows (in the won
  // line or not), and whether a press there still plays; and of a mark placed there by `side`.
  void DescribeCell(engine::Element& cell, int row, int column, bool marked) const;
  void AnnounceMove(char16_t side, int row, int column);

  // The mark a press on an empty cell would place now; none while the board is not the
  // player's (the computer is to move, or the game is over).
  virtual std::optional<engine::Picture> MarkToMove() const = 0;
  // Shows the mark to move on whichever of the `playable` cells the pointer is over, holds
  // down or the keyboard's focus is on; on none when there is none.
  void ShowPreviewOn(const std::vector<const engine::Element*>& playable);

  // The pop-up moves over the board with the result of `winner`, or away again.
  void ShowResultCard(std::string_view winner);
  void HideResult();
  // The finished game goes into the tally by its `winner`.
  void CountResult(std::string_view winner);

  engine::Picture playerImage;       // the first side's mark in this game
  engine::Picture computerImage;     // the second side's
  engine::Picture winPlayerImage;    // the first side's mark in a line it won
  engine::Picture winComputerImage;  // the second side's

 private:
  std::string FirstSideName() const;
  std::string SecondSideName() const;
  // The word a screen reader says for a mark's picture.
  std::string MarkWord(const engine::Picture& picture) const;

  // What a start-over with this screen's board still chosen and a rematch do on this screen.
  virtual void StartOver() = 0;
  virtual void PlayNextGame() = 0;
  // Shown once a frame, after everything that could pass the turn on.
  virtual void ShowWhoseTurn() = 0;
  // The mark to move shown faintly on the empty cell under the pointer or the focus.
  virtual void ShowPreview() = 0;

  // The four steps of a frame's requests, in this order. While the options lie on top, a
  // start-over and a rematch wait; the back key and the banner do not.
  void TakeStartOver();
  void TakeRematch();
  void TakeBackKey();
  void KeepBannerUpWhileDue();

  const int boardSize_;
  bool newGameUntold_ = false;
};

// The board of one size on a game screen: its cells, their buttons' images, the result of
// the game on it, placing a mark and lighting the won line.
template <int N>
class MatchScript : public MatchScriptBase {
 public:
  // Each cell's button, [row][column]: the element named `buttonNames` there, whose image shows
  // the cell's mark. Given by the set-up.
  std::array<std::array<engine::Element*, N>, N> cellButtons{};

  // The board and its result outlive the screen object; every start-up sets them anew.
  static inline rules::Board<N> board{};
  static inline std::string winner{rules::kNone};
  static inline std::string winningLine{rules::kNone};

  ButtonNameGrid<N> buttonNames = ButtonNames<N>();

  bool IsButtonClickable(int xIndex, int yIndex) const {
    return board[xIndex][yIndex] == rules::kEmpty && !gameEnd;
  }

  // The first side's move, and the second side's (the computer's or a second player's).
  void PlayerTurn(int xIndex, int yIndex) {
    PlaceMark(xIndex, yIndex, playerImage, clipForPlayer, rules::kFirstSide);
  }
  void SecondPlayerTurn(int xIndex, int yIndex) {
    PlaceMark(xIndex, yIndex, computerImage, clipForComputer, rules::kSecondSide);
  }

  // The cells of the won line show the winner's highlighted mark, drawn in along the line;
  // after a tie, nothing.
  void DisplayWinningLine() {
    const engine::Picture& highlight = winner == rules::kPlayer ? winPlayerImage : winComputerImage;
    const auto line = rules::LineCells(board, winningLine);
    for (std::size_t i = 0; i < line.size(); ++i) {
      engine::Element& cell = *cellButtons[line[i].row][line[i].column];
      cell.GetImage().picture = highlight;
      cell.Animate(motions::LineDrawnIn(i, line.size()));
      DescribeCell(cell, line[i].row, line[i].column, true);
    }
  }

  // Every cell blank and showing nothing; no result, and no game under way.
  void InitializeBoard(rules::Board<N>& grid) {
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c) {
        grid[r][c] = rules::kEmpty;
        engine::Image& image = cellButtons[r][c]->GetImage();
        image.picture = {};
        image.color.a = 0;
        cellButtons[r][c]->Animate({});  // a line's beat ends with its game
        DescribeCell(*cellButtons[r][c], r, c, false);
      }
    winner = rules::kNone;
    winningLine = rules::kNone;
    NoteBoardCleared();
  }

 protected:
  MatchScript() : MatchScriptBase(N) {}

  // The first half of the result check: true, with `winner` and `winningLine` set, when the
  // game is decided (a tie keeps `winningLine`).
  bool FindResult(const rules::Board<N>& grid) {
    const auto outcome = rules::DetectResult(grid);
    if (!outcome) return false;
    winner = outcome->winner;
    if (outcome->line) winningLine = *outcome->line;
    return true;
  }

  // The second half: the pop-up with the result, and the won line lit.
  void ShowResult() {
    ShowResultCard(winner);
    DisplayWinningLine();
  }

 private:
  void ShowPreview() final {
    std::vector<const engine::Element*> playable;
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c)
        if (IsButtonClickable(r, c)) playable.push_back(cellButtons[r][c]);
    ShowPreviewOn(playable);
  }

  void PlaceMark(int xIndex, int yIndex, const engine::Picture& picture,
                 const engine::SoundClip& clip, char16_t mark) {
    engine::Element& cell = *cellButtons[xIndex][yIndex];
    engine::Image& image = cell.GetImage();
    image.picture = picture;
    image.color.a = 1;
    cell.Animate(motions::SetDown());
    NoteMove(clip);
    board[xIndex][yIndex] = mark;
    DescribeCell(cell, xIndex, yIndex, true);
    AnnounceMove(mark, xIndex, yIndex);
  }
};

}  // namespace screens
