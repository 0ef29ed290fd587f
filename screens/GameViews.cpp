// The set-up of the two game screens, "GameView" (3x3) and "GameView4" (5x5). Both hold the
// elements their controllers find by name: "Canvas" with the controller, the cells "Button"
// to "Button (k)", "PlayerText", "ComputerText", "PlayerImage", "ComputerImage",
// "WinnerPopUpBoxPanel" with "WinnerText", "OptionsButton" and "ResetButton", and on the 3x3
// screen "EasyButton", "MediumButton" and "HardButton".

#include "rules/Board.h"
#include "rules/Opponent.h"
#include "screens/GamePlayScript_3.h"
#include "screens/GamePlayScript_4.h"
#include "screens/GameViewButtonClicked.h"
#include "screens/LongLivedObjects.h"
#include "screens/Screens.h"
#include "screens/StartViewScript.h"
#include "screens/Style.h"

namespace screens {

namespace {

using engine::Element;
using engine::Vec2;
using namespace style;

// A button that calls one operation of its own GameViewButtonClicked.
template <class Call>
GameViewButtonClicked& Bind(Element& button, Call call) {
  GameViewButtonClicked& handler = button.AddBehaviour<GameViewButtonClicked>();
  button.GetButton().onPress = [&handler, call] { call(handler); };
  return handler;
}

// The parts both game screens share, around the board.
template <int N>
void BuildFrame(engine::Screen& screen, Element& canvas, MatchScript<N>& controller,
                const char* title) {
  Element& options = AddIconButton(canvas, "OptionsButton", {-290, 560}, {"pictures/gear"}, 96);
  engine::Engine& engine = screen.GetEngine();
  options.GetButton().onPress = [&engine] {
    StartViewScript::ShowOptionsScreen(engine, "OptionsView");
  };
  AddLabel(canvas, "ModeTitle", {440, 80}, {0, 560}, title, 34, kCream, engine::TextAlign::Centre,
           true);
  Bind(AddIconButton(canvas, "ResetButton", {290, 560}, {"pictures/restart"}, 96),
       [](GameViewButtonClicked& h) { h.ResetButtonClicked(); });

  // The two sides: their marks for this game, their names, and the tally between them.
  AddPanel(canvas, "SidesPanel", {660, 220}, {0, 400}, kPanel, 32);
  AddPicture(canvas, "PlayerImage", {72, 72}, {-282, 440}, {});
  AddLabel(canvas, "PlayerText", {230, 60}, {-130, 440}, "", 34, kCream, engine::TextAlign::Left,
           true);
  AddLabel(canvas, "VersusText", {60, 60}, {0, 440}, "vs", 26, kMuted);
  AddLabel(canvas, "ComputerText", {230, 60}, {130, 440}, "", 34, kCream, engine::TextAlign::Right,
           true);
  AddPicture(canvas, "ComputerImage", {72, 72}, {282, 440}, {});
  const auto tally = [&](const char* name, float x, const char* caption) {
    AddLabel(canvas, std::string(name) + "Caption", {180, 30}, {x, 322}, caption, 22, kMuted);
    return &AddLabel(canvas, name, {180, 64}, {x, 362}, "0", 52, kGold, engine::TextAlign::Centre,
                     true)
                .GetText();
  };
  controller.winsText = tally("WinsText", -230, "wins");
  controller.drawsText = tally("DrawsText", 0, "draws");
  controller.losesText = tally("LosesText", 230, "wins");

  controller.tickImage = kTick;
  controller.crossImage = kCross;
  controller.greenTickImage = kGreenTick;
  controller.greenCrossImage = kGreenCross;
  controller.redTickImage = kRedTick;
  controller.redCrossImage = kRedCross;
  controller.clipForPlayer = kFirstSideSound;
  controller.clipForComputer = kSecondSideSound;
}

// The board: a panel of N x N tiles, each under the cell button that shows its mark.
template <int N>
void BuildBoard(Element& canvas, float pitch, float gap) {
  const float side = pitch * N + gap;
  Element& board = AddPanel(canvas, "Board", {side, side}, {0, -40}, kPanel, 32);
  const float tile = pitch - gap;
  const float centre = (N - 1) / 2.0f;
  const auto names = rules::ButtonNames<N>();
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const Vec2 at{(static_cast<float>(c) - centre) * pitch,
                    (centre - static_cast<float>(r)) * pitch};
      AddPanel(board, "Tile" + std::to_string(N * r + c), {tile, tile}, at, kPanelLight, tile / 6);
      Element& cell = board.AddChild(names[r][c]);
      cell.SetSize({tile, tile});
      cell.SetAnchoredPosition(at);
      cell.AddImage().color.a = 0;
      engine::ButtonColors colors = SolidColors({1, 1, 1, 1});
      colors.disabledColor = {1, 1, 1, 1};
      cell.AddButton().SetColors(colors);
      GameViewButtonClicked& handler =
          Bind(cell, [](GameViewButtonClicked& h) { h.GridButtonClicked(); });
      handler.xIndex = r;
      handler.yIndex = c;
    }
}

// The result: a light shade over the whole screen, so that only the rematch button takes a
// press, and a card below the board, so that the won line stays in sight. It waits far out
// of sight; the controller moves it to (270, -60) in its parent, which puts it over the board.
void BuildPopUp(Element& canvas) {
  Element& anchor = canvas.AddChild("PopUpAnchor");
  anchor.SetSize({0, 0});
  anchor.SetAnchoredPosition({-270, 60});
  Element& panel = anchor.AddChild("WinnerPopUpBoxPanel");
  panel.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  panel.AddImage().color = kNavy.WithAlpha(0.3f);
  panel.SetWorldPosition({5000, 40, 0});
  AddPanel(panel, "WinnerCard", {620, 240}, {0, -450}, kPanel, 40);
  AddLabel(panel, "WinnerText", {580, 80}, {0, -395}, "", 46, kCream, engine::TextAlign::Centre,
           true);
  Bind(AddTextButton(panel, "RematchButton", {320, 90}, {0, -505}, "Play again"),
       [](GameViewButtonClicked& h) { h.Rematch(); });
}

// A game screen up to its own parts: the long-lived objects it may be the first to need,
// "Canvas" with the controller, the frame and the board.
template <class Controller, int N>
Element& BuildMatch(engine::Screen& screen, const char* title, float pitch, float gap) {
  AddGameState(screen);
  AddOptionsState(screen);
  AddAdController(screen);
  Element& canvas = AddCanvas(screen, "Canvas");
  BuildFrame<N>(screen, canvas, canvas.AddBehaviour<Controller>(), title);
  BuildBoard<N>(canvas, pitch, gap);
  return canvas;
}

}  // namespace

void BuildGameView(engine::Screen& screen) {
  Element& canvas = BuildMatch<GamePlayScript_3, 3>(screen, "Noughts & Crosses", 198, 12);

  // The difficulty buttons: the chosen one is marked by its colour's alpha.
  const std::pair<std::string_view, const char*> levels[] = {
      {rules::kEasy, "Easy"}, {rules::kMedium, "Medium"}, {rules::kHard, "Hard"}};
  float x = -220;
  for (const auto& [name, label] : levels) {
    Element& button =
        AddTextButton(canvas, std::string(name), {200, 84}, {x, -430}, label, {}, kCream, 32);
    engine::ButtonColors colors;
    colors.normalColor = kDeepTeal.WithAlpha(0);
    colors.highlightedColor = kDeepTeal.WithAlpha(0.45f);
    colors.pressedColor = kDeepTeal.WithAlpha(0.8f);
    colors.selectedColor = kDeepTeal.WithAlpha(0.6f);
    colors.disabledColor = kDeepTeal.WithAlpha(0.1f);
    button.GetButton().SetColors(colors);
    Bind(button, [buttonName = std::string(name)](GameViewButtonClicked& h) {
      h.DificultyButtonClicked(buttonName);
    });
    x += 220;
  }
  BuildPopUp(canvas);
}

void BuildGameView4(engine::Screen& screen) {
  Element& canvas = BuildMatch<GamePlayScript_4, 5>(screen, "Four in a Row", 124, 10);
  AddLabel(canvas, "RuleText", {600, 50}, {0, -430}, "Four in a line wins", 30, kMuted);
  BuildPopUp(canvas);
}

}  // namespace screens
