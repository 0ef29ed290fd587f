// The set-up of the three navigation screens: the intro "AnimationView", the start screen
// "StartView" with its privacy notice, and the options screen "OptionsView".
//
// The behaviours look up "By" on the intro and "PrivacyPolicy" on the start screen; the
// options screen's behaviours are handed what they act on. Every other name is used on one
// screen only, so a lookup never lands on an element of the screen underneath. Nothing a
// player has to press lies in the bottom 60 units, where the banner shows once a game has
// been played.

#include <cstdint>
#include <utility>

#include "screens/AnimationViewScript.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/OptionsViewScript.h"
#include "screens/Screens.h"
#include "screens/StartViewScript.h"
#include "screens/Style.h"

namespace screens {

namespace {

using engine::Element;
using engine::TextAlign;
using namespace style;

const engine::Picture kLogo{"pictures/logo"};  // 2:1
const engine::Picture kKnob{"pictures/knob"};
const engine::Picture kBack{"pictures/back"};

// Binds the button's press to `call`.
template <class Call>
void OnPress(Element& button, Call call) {
  button.GetButton().onPress = std::move(call);
}

// The notice shades the whole start screen and takes every press while it is in view, so the
// player deals with it first. It waits to the right of the canvas, where it is neither drawn
// nor pressed; its holder covers the canvas, so (0, 0, 0) in it is the centre of the screen.
void BuildPrivacyNotice(Element& canvas, const std::string& address, ToastScript& toast,
                        const engine::Language& language) {
  constexpr engine::Vec2 kWholeCanvas{engine::kCanvasWidth, engine::kCanvasHeight};
  Element& holder = AddBox(canvas, "PrivacyPolicyHolder", {.size = kWholeCanvas});
  Element& notice =
      AddDialog(holder, "PrivacyPolicy", {.size = kWholeCanvas, .shade = kNavy.WithAlpha(0.85f)});
  notice.SetLocalPosition(layout::kNoticeAway);

  AddPanel(notice, "PrivacyCard", {.size = {620, 800}, .at = {0, 20}, .cornerRadius = 40});
  AddTitle(notice, "PrivacyTitle",
           {.size = {560, 70},
            .at = {0, 350},
            // TRANSLATORS: the title of the notice shown on the first run (room for about 18
            // letters in large type).
            .text = language.Tr("Your privacy"),
            .fontSize = 44,
            .color = kGold,
            .bold = true});
  AddLabel(notice, "PrivacySummary",
           {.size = {540, 420},
            .at = {0, 90},
            // TRANSLATORS: the short form of the privacy policy, in a paragraph of about 12
            // lines of 34 letters; the button under it opens the whole policy.
            .text = language.Tr(
                "Tickrow keeps your options, the players' names and the chosen difficulty in two "
                "small files on this device, and nothing else. Nothing is sent anywhere: there "
                "are no accounts, no tracking and no analytics, and the ads are the game's own "
                "ads for its own modes."),
            .fontSize = 28,
            .align = TextAlign::Left,
            .wrap = true});

  StartViewButtonScript& buttons = notice.AddBehaviour<StartViewButtonScript>();
  buttons.privacyPolicyAddress = address;
  buttons.toast = &toast;
  OnPress(AddTextButton(notice, "PrivacyHereButton",
                        {.size = {440, 90},
                         .at = {0, -200},
                         // TRANSLATORS: opens the whole privacy policy (room for about 24
                         // letters).
                         .label = language.Tr("Read the policy"),
                         .color = kPanelLight,
                         .labelColor = kCream,
                         .fontSize = 30}),
          [&buttons] { buttons.HereButton(); });
  OnPress(AddTextButton(notice, "PrivacyCloseButton",
                        // TRANSLATORS: closes the privacy notice (room for about 24 letters).
                        {.size = {440, 90}, .at = {0, -310}, .label = language.Tr("Got it")}),
          [&buttons] { buttons.BackButton(); });
}

// The rows of the options screen: a caption on the left, and beside it a sliding switch or a
// name field, all at the row's height `y`.
struct Caption {
  float y = 0;
  std::string text{};
};

Element& AddCaption(Element& parent, std::string name, Caption caption) {
  return AddLabel(parent, std::move(name),
                  {.size = {280, 60},
                   .at = {-150, caption.y},
                   .text = std::move(caption.text),
                   .align = TextAlign::Left});
}

// A sliding switch: a rounded track, named by the option it flips, that takes the presses;
// its knob, which rests on the left in the first state; and the option's value beside it. To
// a screen reader the track is a switch, `spoken` what it turns on.
struct Toggle {
  float y = 0;
  std::string knob{};
  std::string value{};
  std::string firstStateText{};
  std::string spoken{};
};

OptionToggleScript& AddToggle(Element& parent, std::string buttonName, Toggle toggle) {
  Element& track = AddBox(parent, std::move(buttonName), {.size = {96, 52}, .at = {110, toggle.y}});
  track.AddImage().cornerRadius = 26;
  track.AddButton().SetColors(SolidColors(kPanelLight));
  track.Accessibility().role = engine::Role::Switch;
  track.Accessibility().name = std::move(toggle.spoken);
  Element& knob = AddPicture(track, std::move(toggle.knob),
                             {.size = {44, 44}, .at = layout::kKnobFirstRest, .picture = kKnob});
  Element& text = AddLabel(parent, std::move(toggle.value),
                           {.size = {120, 60},
                            .at = {240, toggle.y},
                            .text = std::move(toggle.firstStateText),
                            .color = kGold,
                            .bold = true});

  OptionToggleScript& script = track.AddBehaviour<OptionToggleScript>();
  script.buttonObject = &track;
  script.toggleObject = &knob;
  script.textObject = &text;
  script.offset = static_cast<std::int32_t>(layout::kKnobTravel);  // from one rest to the other
  OnPress(track, [&script] { script.TogglerClicked(); });
  return script;
}

// A name field, named by its caption, and under it the hint that it is full.
struct NameField {
  float y = 0;
  std::string placeholder{};
  std::string fullHint{};
  const Element* caption = nullptr;
};

// What fits beside the mark on the game screens and before " Won !" on the result card.
constexpr std::size_t kLongestName = 12;

struct NameInput {
  engine::TextInput& input;
  Element& fullHint;
};

NameInput AddNameInput(Element& parent, std::string inputName, NameField field,
                       const engine::Language& language) {
  Element& element =
      AddBox(parent, std::move(inputName), {.size = {320, 76}, .at = {140, field.y}});
  engine::Image& back = element.AddImage();
  back.color = kPanelLight;
  back.cornerRadius = 16;
  element.Accessibility().labelledBy = field.caption;
  engine::TextInput& input = element.AddInput();
  input.maxLength = kLongestName;
  input.placeholder = std::move(field.placeholder);
  input.textColor = kCream;
  Element& hint = AddLabel(
      parent, std::move(field.fullHint),
      {.size = {320, 28},
       .at = {140, field.y - 56},
       // TRANSLATORS: under a name field that is full, in small letters
       // (room for about 30).
       .text = language.TrCount("%d character at most", "%d characters at most", kLongestName),
       .fontSize = 22,
       .color = kGold,
       .align = TextAlign::Right});
  hint.SetShown(false);
  return {input, hint};
}

}  // namespace

void BuildAnimationView(engine::Screen& screen) {
  const engine::Language& language = screen.GetEngine().GetLanguage();
  Element& canvas = AddCanvas(screen, "IntroCanvas");
  AddPicture(canvas, "IntroLogo", {.size = {560, 280}, .at = {0, 230}, .picture = kLogo});
  AddTitle(canvas, "IntroTitle",
           {.size = {600, 130}, .at = {0, 0}, .text = "Tickrow", .fontSize = 104, .bold = true});
  AddLabel(canvas, "IntroTagline",
           {.size = {660, 50},
            .at = {0, -100},
            // TRANSLATORS: under the game's name on the intro: its two games, by the names
            // your language gives them (room for about 34 letters).
            .text = language.Tr("Noughts and crosses, four in a row"),
            .fontSize = 30,
            .color = kMuted});
  AddLabel(canvas, "By",
           {.size = {600, 50},
            .at = {0, -460},
            // TRANSLATORS: at the foot of the intro: who made the game.
            .text = language.Tr("by the Tickrow team"),
            .fontSize = 28,
            .color = kGold});
  canvas.AddBehaviour<AnimationViewScript>();
}

void BuildStartView(engine::Screen& screen, const ScreenSettings& settings, ToastScript& toast) {
  AddOptionsState(screen);
  AddAdController(screen);
  Element& canvas = AddCanvas(screen, "StartCanvas");
  StartViewScript& start = canvas.AddBehaviour<StartViewScript>();
  start.toast = &toast;
  const engine::Language& language = screen.GetEngine().GetLanguage();

  AddPicture(canvas, "StartLogo", {.size = {480, 240}, .at = {0, 330}, .picture = kLogo});
  AddTitle(canvas, "StartTitle",
           {.size = {600, 110}, .at = {0, 150}, .text = "Tickrow", .fontSize = 84, .bold = true});

  OnPress(AddTextButton(
              canvas, "PlayButton",
              // TRANSLATORS: the start screen's three large buttons: play, open the
              // options, end the game (room for about 14 letters each).
              {.size = {440, 110}, .at = {0, -40}, .label = language.Tr("Play"), .fontSize = 40}),
          [&start] { start.ShowGamePlayScreen(); });
  engine::Engine& engine = screen.GetEngine();
  OnPress(AddTextButton(canvas, "StartOptionsButton",
                        {.size = {440, 110},
                         .at = {0, -190},
                         .label = language.Tr("Options"),
                         .color = kPanelLight,
                         .labelColor = kCream}),
          [&engine] { StartViewScript::ShowOptionsScreen(engine, layout::kOptionsView); });
  OnPress(AddTextButton(canvas, "QuitButton",
                        {.size = {440, 110},
                         .at = {0, -340},
                         .label = language.Tr("Quit"),
                         .color = kPanel,
                         .labelColor = kCream}),
          [&start] { start.QuitGame(); });

  BuildPrivacyNotice(canvas, settings.privacyPolicyAddress, toast, language);
}

void BuildOptionsView(engine::Screen& screen, const ScreenSettings& settings, ToastScript& toast) {
  // First, so the screen finds the options state also when it is the first screen shown.
  AddOptionsState(screen);
  Element& canvas = AddCanvas(screen, "OptionsCanvas");  // covers the screen underneath
  OptionsViewScript& view = canvas.AddBehaviour<OptionsViewScript>();
  OptionsButtonScript& buttons = canvas.AddBehaviour<OptionsButtonScript>();
  buttons.privacyPolicyAddress = settings.privacyPolicyAddress;
  buttons.toast = &toast;
  const engine::Language& language = screen.GetEngine().GetLanguage();

  OnPress(AddIconButton(canvas, "OptionsBackButton",
                        {.at = {-290, 560},
                         .icon = kBack,
                         .size = 96,
                         // TRANSLATORS: the options' back arrow, said by a screen reader.
                         .name = language.Tr("Back")}),
          [&buttons] { buttons.PreviousScene(); });
  AddTitle(canvas, "OptionsTitle",
           {.size = {420, 80},
            .at = {0, 560},
            .text = language.Tr("Options"),
            .fontSize = 44,
            .bold = true});

  AddPanel(canvas, "OptionsTogglePanel", {.size = {660, 400}, .at = {0, 270}, .cornerRadius = 32});
  // TRANSLATORS: the options' captions, each on the left of its switch (room for about 12
  // letters).
  AddCaption(canvas, "PlayersCaption", {.y = 390, .text = language.Tr("Players")});
  OptionToggleScript& players = AddToggle(canvas, "MultiplayerButton",
                                          {.y = 390,
                                           .knob = "MultiplayerKnob",
                                           .value = "MultiplayerText",
                                           .firstStateText = PlayersWord(language, true),
                                           // TRANSLATORS: what the players switch turns on,
                                           // said by a screen reader with "on" or "off".
                                           .spoken = language.Tr("Two players")});
  AddCaption(canvas, "BoardCaption", {.y = 270, .text = language.Tr("Board")});
  OptionToggleScript& board = AddToggle(canvas, "GridButton",
                                        {.y = 270,
                                         .knob = "GridKnob",
                                         .value = "GridText",
                                         .firstStateText = "3x3",
                                         // TRANSLATORS: what the board switch turns on (the
                                         // 5x5 board instead of the 3x3 one), said by a screen
                                         // reader with "on" or "off".
                                         .spoken = language.Tr("5x5 board")});
  AddCaption(canvas, "SoundCaption", {.y = 150, .text = language.Tr("Sound")});
  OptionToggleScript& sound = AddToggle(canvas, "SoundButton",
                                        {.y = 150,
                                         .knob = "SoundKnob",
                                         .value = "SoundText",
                                         .firstStateText = SoundWord(language, true),
                                         .spoken = language.Tr("Sound")});

  AddPanel(canvas, "OptionsNamesPanel", {.size = {660, 300}, .at = {0, -110}, .cornerRadius = 32});
  // TRANSLATORS: the captions of the two name fields, on their left (room for about 12
  // letters).
  const Element& firstCaption =
      AddCaption(canvas, "FirstPlayerCaption", {.y = -40, .text = language.Tr("First player")});
  // TRANSLATORS: in an empty name field (room for about 16 letters).
  const std::string placeholder = language.Tr("Type a name");
  const auto [first, firstFull] = AddNameInput(canvas, "FirstPlayerInput",
                                               {.y = -40,
                                                .placeholder = placeholder,
                                                .fullHint = "FirstPlayerInputFull",
                                                .caption = &firstCaption},
                                               language);
  const Element& secondCaption =
      AddCaption(canvas, "SecondPlayerCaption", {.y = -180, .text = language.Tr("Second player")});
  const auto [second, secondFull] = AddNameInput(canvas, "SecondPlayerInput",
                                                 {.y = -180,
                                                  .placeholder = placeholder,
                                                  .fullHint = "SecondPlayerInputFull",
                                                  .caption = &secondCaption},
                                                 language);
  // Either field reads both, so it does not matter which one was edited.
  players.firstPlayerInput = &first;
  players.secondPlayerInput = &second;
  first.onEndEdit = [&players](const std::string&) { players.ChangePlayerNames(); };
  second.onEndEdit = [&players](const std::string&) { players.ChangePlayerNames(); };

  OnPress(AddTextButton(canvas, "OptionsPrivacyLink",
                        {.size = {360, 90},
                         .at = {0, -400},
                         // TRANSLATORS: opens the privacy policy (room for about 20 letters).
                         .label = language.Tr("Privacy policy"),
                         .color = kPanelLight,
                         .labelColor = kCream,
                         .fontSize = 30}),
          [&buttons] { buttons.PrivacyLink(); });

  view.multiPlayerToggle = players.toggleObject;
  view.multiPlayerText = players.textObject;
  view.multiPlayerButton = &players.buttonObject->GetButton();
  view.gridToggle = board.toggleObject;
  view.gridToggleText = board.textObject;
  view.soundToggle = sound.toggleObject;
  view.soundToggleText = sound.textObject;
  view.firstPlayerName = &first;
  view.secondPlayerName = &second;
  view.soundTrack = &sound.buttonObject->GetButton();
  view.firstPlayerNameFull = &firstFull;
  view.secondPlayerNameFull = &secondFull;
}

}  // namespace screens
