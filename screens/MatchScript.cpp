#include "screens/MatchScript.h"

#include <charconv>
#include <climits>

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

void MatchScriptBase::ShowTurn(Turn turn, bool thinking) {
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
}

void MatchScriptBase::ShowResultCard(std::string_view winner) {
  Get("WinnerPopUpBoxPanel").SetLocalPosition(layout::kPopUpShown);
  const engine::Language& language = GetEngine().GetLanguage();
  engine::TextLabel& text = Get("WinnerText").GetText();
  if (winner == rules::kTie) {
    // TRANSLATORS: the result card of a drawn game, in large letters (room for about 20).
    text.text = language.Tr("It's a Tie !");
    text.keptTail = 0;
    return;
  }
  // TRANSLATORS: the result card of a won game, in large letters; %s is the winner's name (up
  // to 12 characters), which alone is shortened with "…" where the whole does not fit.
  const std::string won = language.Tr("%s Won !");
  text.text = engine::Filled(won, winner == rules::kPlayer ? FirstSideName() : SecondSideName());
  // What follows the name is always shown whole.
  const std::size_t at = won.find("%s");
  text.keptTail = at == std::string::npos ? 0 : won.size() - at - 2;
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
