// The set-up of the two game screens, "GameView" (3x3) and "GameView4" (5x5). Both hold the
// elements their controllers find by name: "Canvas" with the controller, "PlayerText",
// "ComputerText", "PlayerImage", "ComputerImage", "WinnerPopUpBoxPanel" with "WinnerText",
// "OptionsButton" and "ResetButton", and on the 3x3 screen "EasyButton", "MediumButton" and
// "HardButton". The cells "Button" to "Button (k)" are handed over instead: each cell's
// handler gets the controller, and the controller each cell's image. Where each part stands
// on a canvas of the output's shape is worked out by layout::PlaceMatch, again whenever the
// shape changes.

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine/Arrangement.h"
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
using engine::Rect;
using engine::TextAlign;
using engine::Vec2;
using layout::At;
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
  float gap = 0;  // between two cells' tiles
};

// The parts of the header and the sides' panel, which the screen's arrangement places.
struct Frame {
  Element* options = nullptr;
  Element* title = nullptr;
  Element* reset = nullptr;
  Element* sides = nullptr;
  std::array<Element*, 2> marks{};
  std::array<Element*, 2> names{};
  std::array<Element*, 2> bars{};
  Element* versus = nullptr;
  Element* thinking = nullptr;
  std::array<Element*, 3> captions{};  // the tally's: wins, draws, wins
  std::array<Element*, 3> counts{};
};

// The board: its panel, and each cell's tile and button, [row * N + column].
struct Board {
  Element* panel = nullptr;
  std::vector<Element*> tiles;
  std::vector<Element*> cells;
  Element* preview = nullptr;  // the mark to move, shown faintly over a cell
  float gap = 0;
};

// The result card and what is on it; the pop-up around them is moved by the controller.
struct Card {
  Element* card = nullptr;
  Element* text = nullptr;
  Element* rematch = nullptr;
};

// The gear at the top left, which opens the options over the game. Each screen adds it where
// it lies in the drawing: under the result's shade when a result switches it off, above it
// when it works through a result.
Element* AddOptionsButton(Element& canvas) {
  engine::Engine& engine = canvas.GetEngine();
  Element& options = AddIconButton(canvas, "OptionsButton",
                                   {.icon = {"pictures/gear"},
                                    .size = 96,
                                    // TRANSLATORS: the gear, said by a screen reader.
                                    .name = engine.GetLanguage().Tr("Options")});
  options.GetButton().onPress = [&engine] {
    StartViewScript::ShowOptionsScreen(engine, layout::kOptionsView);
  };
  return &options;
}

// The parts both game screens share, around the board, but for the options button.
template <int N>
Frame BuildFrame(Element& canvas, MatchScript<N>& controller, const std::string& title,
                 ToastScript& toast) {
  const engine::Language& language = canvas.GetEngine().GetLanguage();
  Frame frame;
  frame.title = &AddTitle(canvas, "ModeTitle", {.text = title, .fontSize = 36, .bold = true});
  frame.reset = &AddIconButton(canvas, "ResetButton",
                               {.icon = {"pictures/restart"},
                                .size = 96,
                                // TRANSLATORS: the restart button's arrow, said by a screen
                                // reader.
                                .name = language.Tr("Start over")});
  Bind(*frame.reset, [](GameViewButtonClicked& h) { h.ResetButtonClicked(); });

  // The two sides: their marks for this game, their names, and the tally between them. The
  // side to move is lit, with a bar under its mark, the other dimmed; "thinking" shows under
  // the computer's name while its reply is pending.
  frame.sides = &AddPanel(canvas, "SidesPanel", {.cornerRadius = 32});
  frame.marks = {&AddPicture(canvas, "PlayerImage", {.size = {72, 72}}),
                 &AddPicture(canvas, "ComputerImage", {.size = {72, 72}})};
  frame.names = {&AddLabel(canvas, "PlayerText", {.align = TextAlign::Left, .bold = true}),
                 &AddLabel(canvas, "ComputerText", {.align = TextAlign::Right, .bold = true})};
  frame.versus =
      &AddLabel(canvas, "VersusText",
                // TRANSLATORS: between the two sides' names, in small letters (room for about 4).
                {.text = language.Tr("vs"), .fontSize = layout::kSmallestText, .color = kMuted});
  const auto turnBar = [&](const char* name) {
    Element& bar = AddPanel(canvas, name, {.size = {52, 6}, .color = kGold, .cornerRadius = 3});
    bar.SetShown(false);
    return &bar;
  };
  frame.bars = {turnBar("PlayerTurnBar"), turnBar("ComputerTurnBar")};
  frame.thinking = &AddLabel(canvas, "ThinkingText",
                             // TRANSLATORS: under the computer's name while it is about
                             // to move (room for about 16 letters).
                             {.text = language.Tr("thinking…"),
                              .fontSize = layout::kSmallestText,
                              .color = kMuted,
                              .align = TextAlign::Right});
  frame.thinking->SetShown(false);
  controller.turnSigns = {
      .names = {&frame.names[0]->GetText(), &frame.names[1]->GetText()},
      .marks = {&frame.marks[0]->GetImage(), &frame.marks[1]->GetImage()},
      .bars = frame.bars,
      .thinking = frame.thinking,
  };
  // Each number is read after its heading.
  const auto tally = [&](std::size_t i, const char* name, const std::string& caption) {
    frame.captions[i] =
        &AddLabel(canvas, std::string(name) + "Caption",
                  {.text = caption, .fontSize = layout::kSmallestText, .color = kMuted});
    frame.counts[i] =
        &AddLabel(canvas, name, {.text = "0", .fontSize = 52, .color = kGold, .bold = true});
    frame.counts[i]->Accessibility().labelledBy = frame.captions[i];
    return &frame.counts[i]->GetText();
  };
  // TRANSLATORS: small headings above the tally's three numbers: each side's wins under its
  // name, and the draws between them (room for about 12 letters each).
  const std::string wins = language.Tr("tally", "wins");
  controller.winsText = tally(0, "WinsText", wins);
  controller.drawsText = tally(1, "DrawsText", language.Tr("tally", "draws"));
  controller.losesText = tally(2, "LosesText", wins);

  controller.tickImage = kTick;
  controller.crossImage = kCross;
  controller.greenTickImage = kGreenTick;
  controller.greenCrossImage = kGreenCross;
  controller.redTickImage = kRedTick;
  controller.redCrossImage = kRedCross;
  controller.clipForPlayer = kFirstSideSound;
  controller.clipForComputer = kSecondSideSound;
  controller.toast = &toast;
  return frame;
}

// The board: a panel of N x N tiles, each under the cell button that shows its mark. Each
// button's handler is given the controller, and the controller each button.
template <int N, class Controller>
Board BuildBoard(Element& canvas, Controller& controller, const MatchLook& look) {
  Board board;
  board.panel = &AddBoard(canvas, "Board", {.cornerRadius = 32},
                          // TRANSLATORS: the board of either game, said by a screen reader
                          // before its cells.
                          canvas.GetEngine().GetLanguage().Tr("Board"));
  board.gap = look.gap;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      board.tiles.push_back(
          &AddPanel(*board.panel, "Tile" + std::to_string(N * r + c), {.color = kPanelLight}));
      Element& cell = AddCell(*board.panel, controller.buttonNames[r][c], {});
      controller.cellButtons[r][c] = &cell;
      GameViewButtonClicked& handler =
          Bind(cell, [](GameViewButtonClicked& h) { h.GridButtonClicked(); });
      handler.xIndex = r;
      handler.yIndex = c;
      handler.ServeBoard(controller);
      board.cells.push_back(&cell);
    }
  board.preview = &AddPicture(*board.panel, "MarkPreview", {});
  board.preview->SetShown(false);
  controller.preview.ghost = board.preview;
  return board;
}

// The result: a light shade over the whole screen, so that only the rematch button (and on
// the 5x5 board the options button, which lies above the shade) takes a press, and a card
// beside or below the board, never over it, so that the won line stays in sight. It waits far
// out of sight; the controller moves it into its parent's place, which covers the screen, so
// what is on it stands where it shows.
Card BuildPopUp(Element& canvas, const engine::Language& language) {
  Element& anchor =
      AddBox(canvas, "PopUpAnchor", {.at = {-layout::kPopUpShown.x, -layout::kPopUpShown.y}});
  anchor.SetFillsParent(true);
  Element& panel = AddBox(anchor, "WinnerPopUpBoxPanel", {});
  panel.SetFillsParent(true);
  panel.AddImage().color = kNavy.WithAlpha(0.3f);
  panel.SetWorldPosition(layout::kPopUpAway);
  Card card;
  card.card = &AddPanel(panel, "WinnerCard", {.cornerRadius = 32});
  card.text = &AddLabel(panel, "WinnerText", {.fontSize = 42, .bold = true});
  card.rematch = &AddTextButton(panel, "RematchButton",
                                // TRANSLATORS: the button under a game's result that starts the
                                // next game (room for about 14 letters).
                                {.size = {300, 80}, .label = language.Tr("Play again")});
  Bind(*card.rematch, [](GameViewButtonClicked& h) { h.Rematch(); });
  return card;
}

// The header's row: the options button at its left end, the restart button at its right, the
// title between them.
void PlaceHeader(const Frame& frame, const Rect& header) {
  const float button = layout::kHeaderHeight;
  Put(*frame.options, At({header.Left() + button / 2, header.centre.y}, {button, button}));
  Put(*frame.reset, At({header.Right() - button / 2, header.centre.y}, {button, button}));
  Put(*frame.title, At(header.centre, {header.size.x - 2 * (button + 16), 80}));
}

// The sides' panel: the marks at its two ends with the turn's bar under each, the names
// towards the middle with "vs" between them (a name set against its mark, so that its box may
// reach behind the short word), and under them the tally.
void PlaceSides(const Frame& frame, const Rect& sides) {
  Put(*frame.sides, sides);
  const float x = sides.centre.x;
  const float half = sides.size.x / 2;
  const float names = sides.centre.y + 50;
  const float mark = half - 48;            // from the middle to a mark's centre
  const float nameWidth = mark - 37 - 15;  // from beside the mark to near the middle
  const float nameCentre = 15 + nameWidth / 2;
  for (std::size_t side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    Put(*frame.marks[side], At({x + sign * mark, names}, {72, 72}));
    Put(*frame.bars[side], At({x + sign * mark, sides.centre.y + 5}, {52, 6}));
    Put(*frame.names[side], At({x + sign * nameCentre, names}, {nameWidth, 60}));
  }
  Put(*frame.versus, At({x, names}, {60, 60}));
  Put(*frame.thinking, At({x + nameCentre, sides.centre.y + 2}, {nameWidth, 34}));
  const float column = sides.size.x * 230 / 660;  // from one heading of the tally to the next
  for (std::size_t i = 0; i < 3; ++i) {
    const float at = x + (static_cast<float>(i) - 1) * column;
    Put(*frame.counts[i], At({at, sides.centre.y - 38}, {180, 60}));
    Put(*frame.captions[i], At({at, sides.centre.y - 88}, {180, 34}));
  }
}

// The board's panel, and its tiles and cells as large as the panel allows.
template <int N>
void PlaceBoard(const Board& board, const Rect& place) {
  Put(*board.panel, place);
  const float pitch = (place.size.x - board.gap) / N;  // from one cell's centre to the next
  const float tile = pitch - board.gap;
  const float middle = (N - 1) / 2.0f;
  std::size_t k = 0;  // row by row, as the set-up made them
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c, ++k) {
      const Rect cell =
          At({(static_cast<float>(c) - middle) * pitch, (middle - static_cast<float>(r)) * pitch},
             {tile, tile});
      Put(*board.tiles[k], cell);
      board.tiles[k]->GetImage().cornerRadius = tile / 6;
      Put(*board.cells[k], cell);
    }
  board.preview->SetSize({tile, tile});
}

// The card, its text along its top and the rematch button along its foot.
void PlaceCard(const Card& card, const Rect& place) {
  Put(*card.card, place);
  Put(*card.text, At({place.centre.x, place.Top() - 42}, {place.size.x - 80, 60}));
  Put(*card.rematch, At({place.centre.x, place.Bottom() + 50}, {300, 80}));
}

// A game screen's parts that both boards share, as the set-up made them.
template <int N>
struct Match {
  Element* canvas = nullptr;
  Frame frame;
  Board board;
  Card card;
};

// A game screen up to its own parts: the long-lived objects it may be the first to need,
// "Canvas" with the controller, the frame, the board and the result card.
template <class Controller, int N>
Match<N> BuildMatch(engine::Screen& screen, const MatchLook& look, ToastScript& toast) {
  AddGameState(screen);
  AddOptionsState(screen);
  AddAdController(screen);
  Element& canvas = AddCanvas(screen, "Canvas");
  Controller& controller = canvas.AddBehaviour<Controller>();
  Match<N> match;
  match.canvas = &canvas;
  match.frame = BuildFrame<N>(canvas, controller, look.title, toast);
  match.board = BuildBoard<N>(canvas, controller, look);
  return match;
}

// The end of a game screen's set-up, once its own parts are made: the result card over them
// all, the options button under the result's shade or, where it works through a result, above
// it, and the arrangement of the shared parts and then of what `place` places of the screen's
// own.
enum class OptionsThroughResult { No, Yes };
template <int N>
void Finish(Match<N>& match, OptionsThroughResult options,
            std::function<void(const layout::MatchPlaces&)> place) {
  Element& canvas = *match.canvas;
  if (options == OptionsThroughResult::No) match.frame.options = AddOptionsButton(canvas);
  match.card = BuildPopUp(canvas, canvas.GetEngine().GetLanguage());
  if (options == OptionsThroughResult::Yes) match.frame.options = AddOptionsButton(canvas);
  match.canvas->template AddBehaviour<engine::Arrangement>(
      [match, place = std::move(place)](const Rect&, const Rect& safe) {
        const layout::MatchPlaces places = layout::PlaceMatch(safe);
        PlaceHeader(match.frame, places.header);
        PlaceSides(match.frame, places.sides);
        PlaceBoard<N>(match.board, places.board);
        PlaceCard(match.card, places.card);
        place(places);
      });
}

}  // namespace

void BuildGameView(engine::Screen& screen, ToastScript& toast) {
  const engine::Language& language = screen.GetEngine().GetLanguage();
  // TRANSLATORS: the title of the 3x3 game screen: the game's usual name in your language
  // (room for about 20 letters).
  Match<3> match = BuildMatch<GamePlayScript_3, 3>(
      screen, {.title = language.Tr("Noughts & Crosses"), .gap = 12}, toast);

  // The difficulty buttons: the chosen one is marked by its colour's alpha.
  // TRANSLATORS: the three difficulty buttons' group, said by a screen reader.
  const std::string difficulty = language.Tr("Difficulty");
  std::array<Element*, 3> pills{};
  std::size_t count = 0;
  for (const std::string_view name : rules::kDifficulties) {
    Element& button = AddTextButton(*match.canvas, std::string(name),
                                    {.label = DifficultyWord(language, name),
                                     .color = {},
                                     .labelColor = kCream,
                                     .fontSize = 32,
                                     .group = difficulty});
    ShowChoice(button, false);
    GameViewButtonClicked& handler =
        Bind(button, [buttonName = std::string(name)](GameViewButtonClicked& h) {
          h.DificultyButtonClicked(buttonName);
        });
    handler.toast = &toast;
    pills[count++] = &button;
  }
  // Off while a result shows, with the difficulties.
  Finish(match, OptionsThroughResult::No, [pills](const layout::MatchPlaces& places) {
    const Rect& row = places.controls;
    const float width = std::min(200.0f, (row.size.x - 40) / 3);
    for (std::size_t i = 0; i < pills.size(); ++i)
      Put(*pills[i], At({row.centre.x + (static_cast<float>(i) - 1) * (width + 20), row.centre.y},
                        {width, row.size.y}));
  });
}

void BuildGameView4(engine::Screen& screen, ToastScript& toast) {
  const engine::Language& language = screen.GetEngine().GetLanguage();
  // TRANSLATORS: the title of the 5x5 game screen: the game's usual name in your language
  // (room for about 20 letters).
  Match<5> match = BuildMatch<GamePlayScript_4, 5>(
      screen, {.title = language.Tr("Four in a Row"), .gap = 10}, toast);
  Element* rule =
      &AddLabel(*match.canvas, "RuleText",
                // TRANSLATORS: the rule, under the 5x5 board (room for about 36 letters).
                {.text = language.Tr("Four in a line wins"), .fontSize = 30, .color = kMuted});
  // A result here switches off only the reset button: the options can be opened over it,
  // by pointer or keyboard, and a change made there starts the game over under the result.
  Finish(match, OptionsThroughResult::Yes,
         [rule](const layout::MatchPlaces& places) { Put(*rule, places.controls); });
}

}  // namespace screens
