#pragma once

#include <array>
#include <charconv>
#include <climits>
#include <string>

#include "ads/AdController.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "rules/Board.h"
#include "rules/Lines.h"
#include "screens/Layout.h"
#include "screens/Toast.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsFile.h"

namespace screens {

// What the two game screens' controllers share: the board of their size and its result, the
// marks of the two sides, placing a mark, the result pop-up, the highlighted line, the tally
// and the requests taken every frame. The first side's mark is 'P' and its name `firstPlayerName`;
// the second side's mark is 'C' and its name `secondPlayerName`, the computer or a second player.
// The side that opens a game has the tick.
template <int N>
class MatchScript : public engine::Behaviour {
 public:
  // Given by the screen's set-up.
  engine::Picture tickImage;
  engine::Picture crossImage;
  engine::Picture redTickImage;  // a tick in a line the second side won
  engine::Picture redCrossImage;
  engine::Picture greenTickImage;  // a tick in a line the first side won
  engine::Picture greenCrossImage;
  engine::TextLabel* winsText = nullptr;   // the first side's wins, as decimal text
  engine::TextLabel* losesText = nullptr;  // the second side's wins
  engine::TextLabel* drawsText = nullptr;
  engine::SoundClip clipForPlayer;
  engine::SoundClip clipForComputer;
  ToastScript* toast = nullptr;  // where the player is told what went wrong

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
  // The image of each cell's button, [row][column]: the cell button named `buttonNames` there.
  std::array<std::array<engine::Image*, N>, N> cellImages{};

  // The board and its result outlive the screen object; every start-up sets them anew.
  static inline rules::Board<N> board{};
  static inline std::string winner{rules::kNone};
  static inline std::string winningLine{rules::kNone};

  ButtonNameGrid<N> buttonNames = ButtonNames<N>();
  bool gameEnd = false;

  bool IsButtonClickable(int xIndex, int yIndex) const {
    return board[xIndex][yIndex] == rules::kEmpty && !gameEnd;
  }

  void PlayerTurn(int xIndex, int yIndex) {
    PlaceMark(xIndex, yIndex, playerImage, clipForPlayer, rules::kFirstSide);
  }
  void SecondPlayerTurn(int xIndex, int yIndex) {
    PlaceMark(xIndex, yIndex, computerImage, clipForComputer, rules::kSecondSide);
  }

  // The cells of the won line show the winner's highlighted mark; after a tie, nothing.
  void DisplayWinningLine() {
    const engine::Picture& highlight = winner == rules::kPlayer ? winPlayerImage : winComputerImage;
    for (const rules::Cell& cell : rules::LineCells(board, winningLine))
      CellImage(cell.row, cell.column).picture = highlight;
  }

  // Every cell blank and showing nothing; no result.
  void InitializeBoard(rules::Board<N>& grid) {
    for (int r = 0; r < N; ++r)
      for (int c = 0; c < N; ++c) {
        grid[r][c] = rules::kEmpty;
        engine::Image& image = CellImage(r, c);
        image.picture = {};
        image.color.a = 0;
      }
    winner = rules::kNone;
    winningLine = rules::kNone;
  }

 protected:
  static state::GameControllerScript& Game() {
    return *state::GameControllerScript::gameController;
  }
  static state::OptionsControllerScript& Options() {
    return *state::OptionsControllerScript::optionControl;
  }
  engine::Element& Get(std::string_view name) const { return GetEngine().Get(name); }

  enum class Turn { FirstSide, SecondSide, Nobody };
  // Shows whose turn it is; once the game is over it is nobody's, and neither side is dimmed.
  void ShowTurn(Turn turn, bool thinking) {
    constexpr float kDimmed = 0.4f;
    for (std::size_t side = 0; side < 2; ++side) {
      const bool toMove = turn == (side == 0 ? Turn::FirstSide : Turn::SecondSide);
      const float alpha = toMove || turn == Turn::Nobody ? 1 : kDimmed;
      turnSigns.names[side]->color.a = alpha;
      turnSigns.marks[side]->color.a = alpha;
      turnSigns.bars[side]->SetShown(toMove);
    }
    turnSigns.thinking->SetShown(thinking);
  }

  // The first step of a game screen's start-up. A settings file that cannot be read does not
  // stop the game: it is reported, the difficulty stays what it was, and the player is told,
  // once a run.
  void LoadDifficulty() {
    const engine::Status error = Game().Load();
    if (error.Succeeded()) return;
    engine::Report(error.GetError().message + "; the difficulty stays " + Game().difficulty);
    toast->ShowOnce(state::kGameSettingFile, "Your saved difficulty could not be read, so it is " +
                                                 DifficultyWord(Game().difficulty) + " for now.");
  }

  // A frame of a game screen. While the options lie on top, a start-over and a rematch wait;
  // once they are closed, a start-over runs `reset` when this screen's board is still the one
  // chosen and otherwise loads the other game screen, and a rematch runs `rematch`. The back
  // key quits, also while the options lie on top, and while an interstitial is due the banner
  // stays up and the interstitial allowed.
  template <class Reset, class Rematch>
  void TakeRequests(Reset reset, Rematch rematch) {
    state::GameControllerScript& game = Game();
    if (game.optionsMenuClosed) {
      if (game.resetGame) {
        game.resetGame = false;
        if (Options()._3Grid == (N == 3)) {
          reset();
        } else {
          // Unloading this screen ends any move still pending on it.
          GetEngine().LoadScreen(N == 3 ? layout::kGameView4 : layout::kGameView);
        }
      }
      if (game.rematch) {
        game.rematch = false;
        rematch();
      }
    }
    if (GetEngine().BackKeyDown()) GetEngine().Quit();
    if (game.adCounter > 4) {
      ads::AdController::adController->ShowBanner();
      game.addDisplayed = false;
    }
  }

  // The pictures of the two sides for a game that `firstSideOpens` or not, shown beside their
  // names.
  void ChooseMarks(bool firstSideOpens) {
    playerImage = firstSideOpens ? tickImage : crossImage;
    computerImage = firstSideOpens ? crossImage : tickImage;
    winPlayerImage = firstSideOpens ? greenTickImage : greenCrossImage;
    winComputerImage = firstSideOpens ? redCrossImage : redTickImage;
    Get("PlayerImage").GetImage().picture = playerImage;
    Get("ComputerImage").GetImage().picture = computerImage;
  }

  void ShowNames() {
    Get("PlayerText").GetText().text = Options().firstPlayerName;
    Get("ComputerText").GetText().text = Options().secondPlayerName;
  }

  // The first half of the result check: true, with `winner` and `winningLine` set, when the
  // game is decided (a tie keeps `winningLine`).
  bool FindResult(const rules::Board<N>& grid) {
    const auto outcome = rules::DetectResult(grid);
    if (!outcome) return false;
    winner = outcome->winner;
    if (outcome->line) winningLine = *outcome->line;
    return true;
  }

  // The pop-up moves over the board with the result, and the won line lights up.
  void ShowResult() {
    Get("WinnerPopUpBoxPanel").SetLocalPosition(layout::kPopUpShown);
    Get("WinnerText").GetText().text = winner == rules::kTie ? std::string("It's a Tie !")
                                       : winner == rules::kPlayer
                                           ? Options().firstPlayerName + " Won !"
                                           : Options().secondPlayerName + " Won !";
    DisplayWinningLine();
  }

  void HideResult() { Get("WinnerPopUpBoxPanel").SetWorldPosition(layout::kPopUpAway); }

  // The finished game goes into the tally by its winner.
  void CountResult() {
    if (winner == rules::kPlayer) AddOne(*winsText);
    if (winner == rules::kComputer) AddOne(*losesText);
    if (winner == rules::kTie) AddOne(*drawsText);
  }

  // Text that is not a decimal number counts as 0.
  static void AddOne(engine::TextLabel& label) {
    int value = 0;
    const char* first = label.text.data();
    const char* last = first + label.text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) value = 0;
    label.text = std::to_string(value < INT_MAX ? value + 1 : value);
  }

  engine::Picture playerImage;
  engine::Picture computerImage;
  engine::Picture winPlayerImage;
  engine::Picture winComputerImage;

 private:
  engine::Image& CellImage(int row, int column) const { return *cellImages[row][column]; }

  void PlaceMark(int xIndex, int yIndex, const engine::Picture& picture,
                 const engine::SoundClip& clip, char16_t mark) {
    engine::Image& image = CellImage(xIndex, yIndex);
    image.picture = picture;
    image.color.a = 1;
    if (Options().sound) {
      engine::SoundPlayer& player = Object().GetSoundPlayer();
      player.clip = clip;
      player.Play();
    }
    board[xIndex][yIndex] = mark;
  }
};

}  // namespace screens
