#include "screens/MatchScript.h"

#include <charconv>
#include <climits>
#include <utility>

#include "ads/AdController.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "screens/Toast.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsFile.h"

namespace screens {

namespace {

// Text that is not a decimal number counts as 0.
void AddOne(engine::TextLabel& label) {
  int value = 0;
  const char* first = label.text.data();
  const char* last = first + label.text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) value = 0;
  label.text = std::to_string(value < INT_MAX ? value + 1 : value);
}

}  // namespace

engine::Element& MatchScriptBase::Get(std::string_view name) const {
  return GetEngine().Get(name);
}

void MatchScriptBase::OnFrame() {
  TakeStartOver();
  TakeRematch();
  TakeBackKey();
  KeepBannerUpWhileDue();
  ShowWhoseTurn();
  ShowPreview();
}

// Once the options are closed: this screen's board still chosen, the game starts over on it;
// the other board chosen, its screen takes this one's place, which ends any move still
// pending here.
void MatchScriptBase::TakeStartOver() {
  state::GameControllerScript& game = GameState();
  if (!game.optionsMenuClosed || !game.resetGame) return;
  game.resetGame = false;
  if (Options()._3Grid == (boardSize_ == 3)) {
    StartOver();
  } else {
    GetEngine().LoadScreen(boardSize_ == 3 ? layout::kGameView4 : layout::kGameView);
  }
}

void MatchScriptBase::TakeRematch() {
  state::GameControllerScript& game = GameState();
  if (!game.optionsMenuClosed || !game.rematch) return;
  game.rematch = false;
  PlayNextGame();
}

void MatchScriptBase::TakeBackKey() {
  if (GetEngine().BackKeyDown()) GetEngine().Quit();
}

// Told whole beside `adCounter`.
void MatchScriptBase::KeepBannerUpWhileDue() {
  state::GameControllerScript& game = GameState();
  if (!game.InterstitialDue()) return;
  AdControl().ShowBanner();
  game.addDisplayed = false;
}

// A screen reader hears of a new game once its opener's mark is shown, and of the computer's
// pause as it begins; the bar under the mark of the side to move says whose turn it is.
void MatchScriptBase::ShowTurn(Turn turn, bool thinking) {
  // Dimmed, a name and a mark still read clearly against the panel (4.5:1 and 3:1).
  constexpr float kDimmedName = 0.65f;
  constexpr float kDimmedMark = 0.9f;
  const engine::Language& language = GetEngine().GetLanguage();
  if (std::exchange(newGameUntold_, false)) {
    const bool firstSideOpens = playerImage == tickImage;
    // TRANSLATORS: said by a screen reader as a game begins; %s is the name of the side that
    // opens it, which has the tick.
    GetEngine().Announce(engine::Filled(language.Tr("New game: %s opens with the tick."),
                                        firstSideOpens ? FirstSideName() : SecondSideName()));
  }
  for (std::size_t side = 0; side < 2; ++side) {
    const bool toMove = turn == (side == 0 ? Turn::FirstSide : Turn::SecondSide);
    const bool lit = toMove || turn == Turn::Nobody;
    turnSigns.names[side]->color.a = lit ? 1 : kDimmedName;
    turnSigns.marks[side]->color.a = lit ? 1 : kDimmedMark;
    turnSigns.bars[side]->SetShown(toMove);
    if (!toMove) continue;
    // TRANSLATORS: said by a screen reader of the bar under the mark of the side to move; %s
    // is that side's name.
    const std::string toMoveSaid = language.Tr("%s to move");
    turnSigns.bars[side]->Accessibility().name =
        engine::Filled(toMoveSaid, turnSigns.names[side]->text);
  }
  if (thinking && !turnSigns.thinking->Shown()) {
    // TRANSLATORS: said by a screen reader as the computer's reply begins, which takes a
    // moment.
    GetEngine().Announce(language.Tr("Computer is thinking"));
  }
  turnSigns.thinking->SetShown(thinking);
}

void MatchScriptBase::ShowPreviewOn(const std::vector<const engine::Element*>& playable) {
  using State = motions::MarkPreview::State;
  const std::optional<engine::Picture> mark = MarkToMove();
  for (const engine::Element* cell : playable) {
    if (!mark) break;
    switch (GetEngine().StateOf(*cell)) {
      case engine::ButtonState::Highlighted:
      case engine::ButtonState::Selected:
        preview.Show(cell, State::Over, *mark);
        return;
      case engine::ButtonState::Pressed:
        preview.Show(cell, State::Held, *mark);
        return;
      default:
        break;
    }
  }
  preview.Show(nullptr, State::Hidden, {});
}

void MatchScriptBase::LoadDifficulty() {
  state::GameControllerScript& game = GameState();
  const engine::Status error = game.Load();
  if (error.Succeeded()) return;
  engine::Report(error.GetError().message + "; the difficulty stays " + game.difficulty);
  const engine::Language& language = GetEngine().GetLanguage();
  // TRANSLATORS: a quiet message at the foot of the screen; %s is a difficulty ("Easy").
  toast->ShowOnce(state::kGameSettingFile,
                  engine::Filled(language.Tr("Your saved difficulty could not be read, so it is "
                                             "%s for now."),
                                 DifficultyWord(language, game.difficulty)));
}

void MatchScriptBase::ChooseMarks(bool firstSideOpens) {
  playerImage = firstSideOpens ? tickImage : crossImage;
  computerImage = firstSideOpens ? crossImage : tickImage;
  winPlayerImage = firstSideOpens ? greenTickImage : greenCrossImage;
  winComputerImage = firstSideOpens ? redCrossImage : redTickImage;
  Get("PlayerImage").GetImage().picture = playerImage;
  Get("ComputerImage").GetImage().picture = computerImage;
  Get("PlayerImage").Accessibility().name = MarkWord(playerImage);
  Get("ComputerImage").Accessibility().name = MarkWord(computerImage);
  // Whichever side wins, its line shows its won mark: made ahead, the frame of the result
  // does not wait for it.
  std::vector<engine::PictureLater> later;
  for (int row = 0; row < boardSize_; ++row)
    for (int column = 0; column < boardSize_; ++column)
      for (const engine::Picture& won : {winPlayerImage, winComputerImage})
        later.push_back({won, Get(ButtonName(boardSize_, row, column)).WorldRect()});
  GetEngine().ShowLater(std::move(later));
}

std::string MatchScriptBase::MarkWord(const engine::Picture& picture) const {
  const engine::Language& language = GetEngine().GetLanguage();
  // TRANSLATORS: the marks, as a screen reader says what a cell holds (after its row and
  // column) and what each side's mark beside its name is; in the line that won the game; and a
  // cell that has no mark yet.
  if (picture == tickImage) return language.Tr("mark", "tick");
  // TRANSLATORS: see "tick".
  if (picture == crossImage) return language.Tr("mark", "cross");
  const bool won = picture == greenTickImage || picture == redTickImage;
  // TRANSLATORS: see "tick".
  if (won) return language.Tr("mark", "tick in the winning line");
  const bool wonCross = picture == greenCrossImage || picture == redCrossImage;
  // TRANSLATORS: see "tick".
  if (wonCross) return language.Tr("mark", "cross in the winning line");
  // TRANSLATORS: see "tick".
  return language.Tr("mark", "empty");
}

void MatchScriptBase::DescribeCell(engine::Element& cell, int row, int column, bool marked) const {
  // TRANSLATORS: a cell of the board, said by a screen reader: %1$d its row and %2$d its column
  // (from 1, top left), %3$s what it holds ("tick", "empty").
  const std::string pattern = GetEngine().GetLanguage().Tr("row %1$d, column %2$d, %3$s");
  cell.Accessibility().name = engine::Filled(
      pattern,
      {std::to_string(row + 1), std::to_string(column + 1), MarkWord(cell.GetImage().picture)});
  cell.Accessibility().unavailable = marked;
}

void MatchScriptBase::AnnounceMove(char16_t side, int row, int column) {
  const engine::Language& language = GetEngine().GetLanguage();
  const bool first = side == rules::kFirstSide;
  const bool tick = (first ? playerImage : computerImage) == tickImage;
  // TRANSLATORS: said by a screen reader as a mark is placed: %1$s is the side's name, %2$d
  // and %3$d the cell's row and column (from 1, top left).
  const std::string tickSaid = language.Tr("%1$s puts a tick in row %2$d, column %3$d.");
  // TRANSLATORS: as the one before, for a cross.
  const std::string crossSaid = language.Tr("%1$s puts a cross in row %2$d, column %3$d.");
  const std::string& said = tick ? tickSaid : crossSaid;
  GetEngine().Announce(engine::Filled(said, {first ? FirstSideName() : SecondSideName(),
                                             std::to_string(row + 1), std::to_string(column + 1)}));
}

void MatchScriptBase::ShowNames() {
  Get("PlayerText").GetText().text = FirstSideName();
  Get("ComputerText").GetText().text = SecondSideName();
}

std::string MatchScriptBase::FirstSideName() const {
  const std::string& name = Options().firstPlayerName;
  return ShownName(GetEngine().GetLanguage(),
                   name.empty() ? state::OptionsControllerScript::kFirstPlayerDefault : name);
}

std::string MatchScriptBase::SecondSideName() const {
  const state::OptionsControllerScript& options = Options();
  const engine::Language& language = GetEngine().GetLanguage();
  if (!options.secondPlayerName.empty()) return ShownName(language, options.secondPlayerName);
  // Four in a row is always played by two people, whatever the players option says.
  const bool computer = boardSize_ == 3 && options.singlePlayer;
  if (computer) return ShownName(language, state::OptionsControllerScript::kSecondPlayerDefault);
  // TRANSLATORS: what the second side goes by when it is a person whose name was left empty
  // (at most 12 characters).
  return language.Tr("default name", "Player 2");
}

void MatchScriptBase::NoteMove(const engine::SoundClip& clip) {
  GameState().gameUnderWay = true;
  if (!Options().sound) return;
  engine::SoundPlayer& player = Object().GetSoundPlayer();
  player.clip = clip;
  player.Play();
}

void MatchScriptBase::NoteBoardCleared() {
  GameState().gameUnderWay = false;
  newGameUntold_ = true;
}

void MatchScriptBase::ShowResultCard(std::string_view winner) {
  engine::Element& panel = Get("WinnerPopUpBoxPanel");
  panel.SetLocalPosition(layout::kPopUpShown);
  for (const auto& part : panel.Children()) part->Animate(motions::CardRises());
  const engine::Language& language = GetEngine().GetLanguage();
  engine::TextLabel& text = Get("WinnerText").GetText();
  if (winner == rules::kTie) {
    // TRANSLATORS: the result card of a drawn game, in large letters (room for about 20).
    text.text = language.Tr("It's a Tie !");
    text.keptTail = 0;
    GetEngine().Announce(text.text);
    return;
  }
  // TRANSLATORS: the result card of a won game, in large letters; %s is the winner's name (up
  // to 12 characters), which alone is shortened with "…" where the whole does not fit.
  const std::string won = language.Tr("%s Won !");
  text.text = engine::Filled(won, winner == rules::kPlayer ? FirstSideName() : SecondSideName());
  // What follows the name is always shown whole.
  const std::size_t at = won.find("%s");
  text.keptTail = at == std::string::npos ? 0 : won.size() - at - 2;
  GetEngine().Announce(text.text);
}

void MatchScriptBase::HideResult() {
  Get("WinnerPopUpBoxPanel").SetWorldPosition(layout::kPopUpAway);
}

void MatchScriptBase::CountResult(std::string_view winner) {
  if (winner == rules::kPlayer) AddOne(*winsText);
  if (winner == rules::kComputer) AddOne(*losesText);
  if (winner == rules::kTie) AddOne(*drawsText);
}

}  // namespace screens
