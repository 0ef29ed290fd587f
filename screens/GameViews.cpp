// The set-up of the two game screens, "GameView" (3x3) and "GameView4" (5x5). Both hold the
// elements their controllers find by name: "Canvas" with the controller, "PlayerText",
// "ComputerText", "PlayerImage", "ComputerImage", "WinnerPopUpBoxPanel" with "WinnerText",
// "OptionsButton" and "ResetButton", and on the 3x3 screen "EasyButton", "MediumButton" and
// "HardButton". The cells "Button" to "Button (k)" are handed over instead: each cell's
// handler gets the controller, and the controller each cell's image.

#include "rules/Opponent.h"
#include "screens/GamePlayScript_3.h"
#include "screens/GamePlayScript_4.h"
#include "screens/GameViewButtonClicked.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/Screens.h"
#include "screens/StartViewScript.h"
#include "screens/Style.h"

namespace screens {

namespace {

using engine::Element;
using engine::TextAlign;
using engine::Vec2;
using namespace style;

// A button that calls one operation of its own GameViewButtonClicked.
template <class Call>
GameViewButtonClicked& Bind(Element& button, Call call) {
  GameViewButtonClicked& handler = button.AddBehaviour<GameViewButtonClicked>();
  button.GetButton().onPress = [&handler, call] { call(handler); };
  return handler;
}

// What sets the two game screens apart around the same frame.
struct MatchLook {
  std::string title{};
  float pitch = 0;  // from one cell's centre to the next
  float gap = 0;    // between two cells' tiles
};

// The gear at the top left, which opens the options over the game. Each screen adds it where
// it lies in the drawing: under the result's shade when a result switches it off, above it
// when it works through a result.
void AddOptionsButton(engine::Screen& screen, Element& canvas) {
  engine::Engine& engine = screen.GetEngine();
  Element& options = AddIconButton(canvas, "OptionsButton",
                                   {.at = {-290, 560},
                                    .icon = {"pictures/gear"},
                                    .size = 96,
                                    // TRANSLATORS: the gear, said by a screen reader.
                                    .name = engine.GetLanguage().Tr("Options")});
  options.GetButton().onPress = [&engine] {
    StartViewScript::ShowOptionsScreen(engine, layout::kOptionsView);
  };
}

// The parts both game screens share, around the board, but for the options button.
template <int N>
void BuildFrame(Element& canvas, MatchScript<N>& controller, const std::string& title,
                ToastScript& toast) {
  const engine::Language& language = canvas.GetEngine().GetLanguage();
  AddTitle(canvas, "ModeTitle", {.size = {440, 80}, .at = {0, 560}, .text = title, .bold = true});
  Bind(AddIconButton(canvas, "ResetButton",
                     {.at = {290, 560},
                      .icon = {"pictures/restart"},
                      .size = 96,
                      // TRANSLATORS: the restart button's arrow, said by a screen reader.
                      .name = language.Tr("Start over")}),
       [](GameViewButtonClicked& h) { h.ResetButtonClicked(); });

  // The two sides: their marks for this game, their names, and the tally between them. The
  // side to move is lit, with a bar under its mark, the other dimmed; "thinking" shows under
  // the computer's name while its reply is pending.
  AddPanel(canvas, "SidesPanel", {.size = {660, 220}, .at = {0, 400}, .cornerRadius = 32});
  Element& playerMark = AddPicture(canvas, "PlayerImage", {.size = {72, 72}, .at = {-282, 440}});
  Element& playerName =
      AddLabel(canvas, "PlayerText",
               {.size = {230, 60}, .at = {-130, 440}, .align = TextAlign::Left, .bold = true});
  AddLabel(canvas, "VersusText",
           // TRANSLATORS: between the two sides' names, in small letters (room for about 4).
           {.size = {60, 60},
            .at = {0, 440},
            .text = language.Tr("vs"),
            .fontSize = 26,
            .color = kMuted});
  Element& computerName =
      AddLabel(canvas, "ComputerText",
               {.size = {230, 60}, .at = {130, 440}, .align = TextAlign::Right, .bold = true});
  Element& computerMark = AddPicture(canvas, "ComputerImage", {.size = {72, 72}, .at = {282, 440}});
  const auto turnBar = [&](const char* name, float x) {
    Element& bar = AddPanel(canvas, name,
                            {.size = {52, 6}, .at = {x, 397}, .color = kGold, .cornerRadius = 3});
    bar.SetShown(false);
    return &bar;
  };
  Element& thinking = AddLabel(canvas, "ThinkingText",
                               {.size = {230, 28},
                                .at = {130, 404},
                                // TRANSLATORS: under the computer's name while it is about
                                // to move (room for about 16 letters).
                                .text = language.Tr("thinking…"),
                                .fontSize = 22,
                                .color = kMuted,
                                .align = TextAlign::Right});
  thinking.SetShown(false);
  controller.turnSigns = {
      .names = {&playerName.GetText(), &computerName.GetText()},
      .marks = {&playerMark.GetImage(), &computerMark.GetImage()},
      .bars = {turnBar("PlayerTurnBar", -282), turnBar("ComputerTurnBar", 282)},
      .thinking = &thinking,
  };
  // Each number is read after its heading.
  const auto tally = [&](const char* name, float x, const std::string& caption) {
    Element& heading = AddLabel(
        canvas, std::string(name) + "Caption",
        {.size = {180, 30}, .at = {x, 322}, .text = caption, .fontSize = 22, .color = kMuted});
    Element& number = AddLabel(canvas, name,
                               {.size = {180, 64},
                                .at = {x, 362},
                                .text = "0",
                                .fontSize = 52,
                                .color = kGold,
                                .bold = true});
    number.Accessibility().labelledBy = &heading;
    return &number.GetText();
  };
  // TRANSLATORS: small headings above the tally's three numbers: each side's wins under its
  // name, and the draws between them (room for about 12 letters each).
  const std::string wins = language.Tr("tally", "wins");
  controller.winsText = tally("WinsText", -230, wins);
  controller.drawsText = tally("DrawsText", 0, language.Tr("tally", "draws"));
  controller.losesText = tally("LosesText", 230, wins);

  controller.tickImage = kTick;
  controller.crossImage = kCross;
  controller.greenTickImage = kGreenTick;
  controller.greenCrossImage = kGreenCross;
  controller.redTickImage = kRedTick;
  controller.redCrossImage = kRedCross;
  controller.clipForPlayer = kFirstSideSound;
  controller.clipForComputer = kSecondSideSound;
  controller.toast = &toast;
}

// The board: a panel of N x N tiles, each under the cell button that shows its mark. Each
// button's handler is given the controller, and the controller each button.
template <int N, class Controller>
void BuildBoard(Element& canvas, Controller& controller, const MatchLook& look) {
  const float side = look.pitch * N + look.gap;
  Element& board =
      AddBoard(canvas, "Board", {.size = {side, side}, .at = {0, -40}, .cornerRadius = 32},
               // TRANSLATORS: the board of either game, said by a screen reader
               // before its cells.
               canvas.GetEngine().GetLanguage().Tr("Board"));
  const float tile = look.pitch - look.gap;
  const float centre = (N - 1) / 2.0f;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const Vec2 at{(static_cast<float>(c) - centre) * look.pitch,
                    (centre - static_cast<float>(r)) * look.pitch};
      AddPanel(board, "Tile" + std::to_string(N * r + c),
               {.size = {tile, tile}, .at = at, .color = kPanelLight, .cornerRadius = tile / 6});
      Element& cell =
          AddCell(board, controller.buttonNames[r][c], {.size = {tile, tile}, .at = at});
      controller.cellButtons[r][c] = &cell;
      GameViewButtonClicked& handler =
          Bind(cell, [](GameViewButtonClicked& h) { h.GridButtonClicked(); });
      handler.xIndex = r;
      handler.yIndex = c;
      handler.ServeBoard(controller);
    }
  Element& ghost = AddPicture(board, "MarkPreview", {.size = {tile, tile}});
  ghost.SetShown(false);
  controller.preview.ghost = &ghost;
}

// The result: a light shade over the whole screen, so that only the rematch button (and on
// the 5x5 board the options button, which lies above the shade) takes a press, and a card below the
// board, so that the won line stays in sight. The card fills the room between the lower edge of the
// larger board (the 5x5 one ends at y -355) and the banner's strip at the foot of the screen (from
// y -580 down), with a little air on both sides, so that even a line along the bottom row is never
// under it. It waits far out of sight; the controller moves it into its parent's place, which
// covers the screen.
void BuildPopUp(Element& canvas, const engine::Language& language) {
  Element& anchor =
      AddBox(canvas, "PopUpAnchor", {.at = {-layout::kPopUpShown.x, -layout::kPopUpShown.y}});
  Element& panel = AddBox(anchor, "WinnerPopUpBoxPanel",
                          {.size = {engine::kCanvasWidth, engine::kCanvasHeight}});
  panel.AddImage().color = kNavy.WithAlpha(0.3f);
  panel.SetWorldPosition(layout::kPopUpAway);
  AddPanel(panel, "WinnerCard", {.size = {660, 200}, .at = {0, -465}, .cornerRadius = 32});
  AddLabel(panel, "WinnerText", {.size = {580, 60}, .at = {0, -407}, .fontSize = 42, .bold = true});
  Bind(AddTextButton(panel, "RematchButton",
                     // TRANSLATORS: the button under a game's result that starts the next
                     // game (room for about 14 letters).
                     {.size = {300, 80}, .at = {0, -515}, .label = language.Tr("Play again")}),
       [](GameViewButtonClicked& h) { h.Rematch(); });
}

// A game screen up to its own parts: the long-lived objects it may be the first to need,
// "Canvas" with the controller, the frame and the board.
template <class Controller, int N>
Element& BuildMatch(engine::Screen& screen, const MatchLook& look, ToastScript& toast) {
  AddGameState(screen);
  AddOptionsState(screen);
  AddAdController(screen);
  Element& canvas = AddCanvas(screen, "Canvas");
  Controller& controller = canvas.AddBehaviour<Controller>();
  BuildFrame<N>(canvas, controller, look.title, toast);
  BuildBoard<N>(canvas, controller, look);
  return canvas;
}

}  // namespace

void BuildGameView(engine::Screen& screen, ToastScript& toast) {
  const engine::Language& language = screen.GetEngine().GetLanguage();
  // TRANSLATORS: the title of the 3x3 game screen: the game's usual name in your language
  // (room for about 20 letters).
  Element& canvas = BuildMatch<GamePlayScript_3, 3>(
      screen, {.title = language.Tr("Noughts & Crosses"), .pitch = 198, .gap = 12}, toast);
  AddOptionsButton(screen, canvas);  // off while a result shows, with the difficulties

  // The difficulty buttons: the chosen one is marked by its colour's alpha.
  // TRANSLATORS: the three difficulty buttons' group, said by a screen reader.
  const std::string difficulty = language.Tr("Difficulty");
  float x = -220;
  for (const std::string_view name : rules::kDifficulties) {
    Element& button = AddTextButton(canvas, std::string(name),
                                    {.size = {200, 84},
                                     .at = {x, -430},
                                     .label = DifficultyWord(language, name),
                                     .color = {},
                                     .labelColor = kCream,
                                     .fontSize = 32,
                                     .group = difficulty});
    engine::ButtonColors colors;
    colors.normalColor = kDeepTeal.WithAlpha(0);
    colors.highlightedColor = kDeepTeal.WithAlpha(0.45f);
    colors.pressedColor = kDeepTeal.WithAlpha(0.8f);
    colors.selectedColor = kDeepTeal.WithAlpha(0.6f);
    colors.disabledColor = kDeepTeal.WithAlpha(0.1f);
    button.GetButton().SetColors(colors);
    GameViewButtonClicked& handler =
        Bind(button, [buttonName = std::string(name)](GameViewButtonClicked& h) {
          h.DificultyButtonClicked(buttonName);
        });
    handler.toast = &toast;
    x += 220;
  }
  BuildPopUp(canvas, language);
}

void BuildGameView4(engine::Screen& screen, ToastScript& toast) {
  const engine::Language& language = screen.GetEngine().GetLanguage();
  // TRANSLATORS: the title of the 5x5 game screen: the game's usual name in your language
  // (room for about 20 letters).
  Element& canvas = BuildMatch<GamePlayScript_4, 5>(
      screen, {.title = language.Tr("Four in a Row"), .pitch = 124, .gap = 10}, toast);
  AddLabel(canvas, "RuleText",
           {.size = {600, 50},
            .at = {0, -430},
            // TRANSLATORS: the rule, under the 5x5 board (room for about 36 letters).
            .text = language.Tr("Four in a line wins"),
            .fontSize = 30,
            .color = kMuted});
  BuildPopUp(canvas, language);
  // A result here switches off only the reset button: the options can be opened over it,
  // by pointer or keyboard, and a change made there starts the game over under the result.
  AddOptionsButton(screen, canvas);
}

}  // namespace screens
