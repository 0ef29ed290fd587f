// The set-up of the three navigation screens: the intro "AnimationView", the start screen
// "StartView" with its privacy notice, and the options screen "OptionsView".
//
// The behaviours look up "By" on the intro, "PrivacyPolicy" on the start screen, and
// "MultiplayerButton", "FirstPlayerInput" and "SecondPlayerInput" on the options screen. Every
// other name is used on one screen only, so a lookup never lands on an element of the screen
// underneath. Nothing a player has to press lies in the bottom 60 units, where the banner
// shows once a game has been played.

#include <utility>

#include "screens/AnimationViewScript.h"
#include "screens/LongLivedObjects.h"
#include "screens/OptionsViewScript.h"
#include "screens/Screens.h"
#include "screens/StartViewScript.h"
#include "screens/Style.h"

namespace screens {

namespace {

using engine::Element;
using engine::TextAlign;
using engine::Vec2;
using namespace style;

const engine::Picture kLogo{"pictures/logo"};  // 2:1
const engine::Picture kKnob{"pictures/knob"};
const engine::Picture kBack{"pictures/back"};

// The short form of the policy; the link opens the whole of it.
constexpr const char* kPrivacySummary =
    "Tickrow keeps your options, the players' names and the chosen difficulty in two small "
    "files on this device, and nothing else. Nothing is sent anywhere: there are no accounts, "
    "no tracking and no analytics, and the ads are the game's own ads for its own modes.";

// Binds the button's press to `call`.
template <class Call>
void OnPress(Element& button, Call call) {
  button.GetButton().onPress = std::move(call);
}

// The notice shades the whole start screen and takes every press while it is in view, so the
// player deals with it first. It waits to the right of the canvas, where it is neither drawn
// nor pressed; its holder covers the canvas, so (0, 0, 0) in it is the centre of the screen.
void BuildPrivacyNotice(Element& canvas, const std::string& address) {
  Element& holder = canvas.AddChild("PrivacyPolicyHolder");
  holder.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  Element& notice = holder.AddChild("PrivacyPolicy");
  notice.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  notice.AddImage().color = kNavy.WithAlpha(0.85f);
  notice.SetLocalPosition({1000, 0, 0});

  AddPanel(notice, "PrivacyCard", {620, 800}, {0, 20}, kPanel, 40);
  AddLabel(notice, "PrivacyTitle", {560, 70}, {0, 350}, "Your privacy", 44, kGold,
           TextAlign::Centre, true);
  AddLabel(notice, "PrivacySummary", {540, 420}, {0, 90}, kPrivacySummary, 28, kCream,
           TextAlign::Left)
      .GetText()
      .wrap = true;

  StartViewButtonScript& buttons = notice.AddBehaviour<StartViewButtonScript>();
  buttons.privacyPolicyAddress = address;
  OnPress(AddTextButton(notice, "PrivacyHereButton", {440, 90}, {0, -200}, "Read the policy",
                        kPanelLight, kCream, 30),
          [&buttons] { buttons.HereButton(); });
  OnPress(AddTextButton(notice, "PrivacyCloseButton", {440, 90}, {0, -310}, "Got it"),
          [&buttons] { buttons.BackButton(); });
}

// A caption on the left of a row of the options screen.
void AddCaption(Element& parent, std::string name, float y, std::string text) {
  AddLabel(parent, std::move(name), {280, 60}, {-150, y}, std::move(text), 34, kCream,
           TextAlign::Left);
}

// A sliding switch: a rounded track that takes the presses, its knob resting on the left
// (-20, 0) in the first state, and the option's value beside it.
OptionToggleScript& AddToggle(Element& parent, const std::string& buttonName,
                              const std::string& knobName, const std::string& textName, float y,
                              std::string firstStateLabel) {
  Element& track = parent.AddChild(buttonName);
  track.SetSize({96, 52});
  track.SetAnchoredPosition({110, y});
  track.AddImage().cornerRadius = 26;
  track.AddButton().SetColors(SolidColors(kPanelLight));
  Element& knob = AddPicture(track, knobName, {44, 44}, {-20, 0}, kKnob);
  Element& text = AddLabel(parent, textName, {120, 60}, {240, y}, std::move(firstStateLabel), 34,
                           kGold, TextAlign::Centre, true);

  OptionToggleScript& toggle = track.AddBehaviour<OptionToggleScript>();
  toggle.buttonObject = &track;
  toggle.toggleObject = &knob;
  toggle.textObject = &text;
  toggle.offset = 40;  // from one rest to the other
  OnPress(track, [&toggle] { toggle.TogglerClicked(); });
  return toggle;
}

// A name field beside its caption.
engine::TextInput& AddNameInput(Element& parent, const std::string& inputName, float y,
                                std::string placeholder) {
  Element& field = parent.AddChild(inputName);
  field.SetSize({320, 76});
  field.SetAnchoredPosition({140, y});
  engine::Image& back = field.AddImage();
  back.color = kPanelLight;
  back.cornerRadius = 16;
  engine::TextInput& input = field.AddInput();
  input.maxLength = 12;  // what fits beside the mark on the game screens
  input.placeholder = std::move(placeholder);
  input.textColor = kCream;
  return input;
}

}  // namespace

void BuildAnimationView(engine::Screen& screen) {
  Element& canvas = AddCanvas(screen, "IntroCanvas");
  AddPicture(canvas, "IntroLogo", {560, 280}, {0, 230}, kLogo);
  AddLabel(canvas, "IntroTitle", {600, 130}, {0, 0}, "Tickrow", 104, kCream, TextAlign::Centre,
           true);
  AddLabel(canvas, "IntroTagline", {660, 50}, {0, -100}, "Noughts and crosses, four in a row", 30,
           kMuted);
  AddLabel(canvas, "By", {600, 50}, {0, -460}, "by the Tickrow team", 28, kGold);
  canvas.AddBehaviour<AnimationViewScript>();
}

void BuildStartView(engine::Screen& screen, const ScreenSettings& settings) {
  AddOptionsState(screen);
  AddAdController(screen);
  Element& canvas = AddCanvas(screen, "StartCanvas");
  StartViewScript& start = canvas.AddBehaviour<StartViewScript>();

  AddPicture(canvas, "StartLogo", {480, 240}, {0, 330}, kLogo);
  AddLabel(canvas, "StartTitle", {600, 110}, {0, 150}, "Tickrow", 84, kCream, TextAlign::Centre,
           true);

  OnPress(AddTextButton(canvas, "PlayButton", {440, 110}, {0, -40}, "Play", kGold, kNavy, 40),
          [&start] { start.ShowGamePlayScreen(); });
  engine::Engine& engine = screen.GetEngine();
  OnPress(AddTextButton(canvas, "StartOptionsButton", {440, 110}, {0, -190}, "Options", kPanelLight,
                        kCream),
          [&engine] { StartViewScript::ShowOptionsScreen(engine, "OptionsView"); });
  OnPress(AddTextButton(canvas, "QuitButton", {440, 110}, {0, -340}, "Quit", kPanel, kCream),
          [&start] { start.QuitGame(); });

  BuildPrivacyNotice(canvas, settings.privacyPolicyAddress);
}

void BuildOptionsView(engine::Screen& screen, const ScreenSettings& settings) {
  // First, so the screen finds the options state also when it is the first screen shown.
  AddOptionsState(screen);
  Element& canvas = AddCanvas(screen, "OptionsCanvas");  // covers the screen underneath
  OptionsViewScript& view = canvas.AddBehaviour<OptionsViewScript>();
  OptionsButtonScript& buttons = canvas.AddBehaviour<OptionsButtonScript>();
  buttons.privacyPolicyAddress = settings.privacyPolicyAddress;

  OnPress(AddIconButton(canvas, "OptionsBackButton", {-290, 560}, kBack, 96),
          [&buttons] { buttons.PreviousScene(); });
  AddLabel(canvas, "OptionsTitle", {420, 80}, {0, 560}, "Options", 44, kCream, TextAlign::Centre,
           true);

  AddPanel(canvas, "OptionsTogglePanel", {660, 400}, {0, 270}, kPanel, 32);
  AddCaption(canvas, "PlayersCaption", 390, "Players");
  OptionToggleScript& players =
      AddToggle(canvas, "MultiplayerButton", "MultiplayerKnob", "MultiplayerText", 390, "1 P");
  AddCaption(canvas, "BoardCaption", 270, "Board");
  OptionToggleScript& board = AddToggle(canvas, "GridButton", "GridKnob", "GridText", 270, "3x3");
  AddCaption(canvas, "SoundCaption", 150, "Sound");
  OptionToggleScript& sound = AddToggle(canvas, "SoundButton", "SoundKnob", "SoundText", 150, "ON");

  AddPanel(canvas, "OptionsNamesPanel", {660, 300}, {0, -110}, kPanel, 32);
  AddCaption(canvas, "FirstPlayerCaption", -40, "First player");
  engine::TextInput& first = AddNameInput(canvas, "FirstPlayerInput", -40, "Type a name");
  AddCaption(canvas, "SecondPlayerCaption", -180, "Second player");
  engine::TextInput& second = AddNameInput(canvas, "SecondPlayerInput", -180, "Type a name");
  // Either field reads both, so it does not matter which one was edited.
  first.onEndEdit = [&players](const std::string&) { players.ChangePlayerNames(); };
  second.onEndEdit = [&players](const std::string&) { players.ChangePlayerNames(); };

  OnPress(AddTextButton(canvas, "OptionsPrivacyLink", {360, 90}, {0, -400}, "Privacy policy",
                        kPanelLight, kCream, 30),
          [&buttons] { buttons.PrivacyLink(); });

  view.multiPlayerToggle = players.toggleObject;
  view.multiPlayerText = players.textObject;
  view.gridToggle = board.toggleObject;
  view.gridToggleText = board.textObject;
  view.soundToggle = sound.toggleObject;
  view.soundToggleText = sound.textObject;
  view.firstPlayerName = &first;
  view.secondPlayerName = &second;
}

}  // namespace screens
