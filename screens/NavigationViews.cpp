// The set-up of the three navigation screens: the intro "AnimationView", the start screen
// "StartView" with its privacy notice, and the options screen "OptionsView".
//
// The behaviours look up "By" on the intro and "PrivacyPolicy" on the start screen; the
// options screen's behaviours are handed what they act on. Every other name is used on one
// screen only, so a lookup never lands on an element of the screen underneath. Nothing a
// player has to press lies in the bottom 60 units, where the banner shows once a game has
// been played.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/Arrangement.h"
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
// player deals with it first. It waits to the right of its holder, which stands where its card
// shows and shows nothing of what lies wholly outside it: out there it is neither drawn nor
// pressed, however wide the screen. (0, 0, 0) in the holder brings it to the holder's place,
// and with it its shade over the whole canvas, the card and what is on it on the shade.
struct Notice {
  Element* holder = nullptr;
  Element* notice = nullptr;
  Element* shade = nullptr;
  Element* card = nullptr;
  Element* title = nullptr;
  Element* summary = nullptr;
  Element* here = nullptr;
  Element* close = nullptr;
};

Notice BuildPrivacyNotice(Element& canvas, const std::string& address, ToastScript& toast,
                          const engine::Language& language) {
  Notice parts;
  parts.holder = &AddBox(canvas, "PrivacyPolicyHolder", {});
  parts.holder->SetBoundsChildren(true);
  parts.notice = &AddBox(*parts.holder, "PrivacyPolicy", {});
  parts.notice->SetLocalPosition(layout::kNoticeAway);
  parts.shade = &AddDialog(*parts.notice, "PrivacyShade", {.shade = kNavy.WithAlpha(0.85f)});

  parts.card = &AddPanel(*parts.shade, "PrivacyCard", {.cornerRadius = 40});
  parts.title = &AddTitle(
      *parts.shade, "PrivacyTitle",
      // TRANSLATORS: the title of the notice shown on the first run (room for about 18
      // letters in large type).
      {.text = language.Tr("Your privacy"), .fontSize = 44, .color = kGold, .bold = true});
  parts.summary = &AddLabel(
      *parts.shade, "PrivacySummary",
      // TRANSLATORS: the short form of the privacy policy, in a paragraph of about 12
      // lines of 34 letters; the button under it opens the whole policy.
      {.text = language.Tr(
           "Tickrow keeps your options, the players' names and the chosen difficulty in two "
           "small files on this device, and nothing else. Nothing is sent anywhere: there "
           "are no accounts, no tracking and no analytics, and the ads are the game's own "
           "ads for its own modes."),
       .fontSize = 28,
       .align = TextAlign::Left,
       .wrap = true});

  StartViewButtonScript& buttons = parts.notice->AddBehaviour<StartViewButtonScript>();
  buttons.privacyPolicyAddress = address;
  buttons.toast = &toast;
  parts.here = &AddTextButton(*parts.shade, "PrivacyHereButton",
                              {.size = {440, 90},
                               // TRANSLATORS: opens the whole privacy policy (room for about 24
                               // letters).
                               .label = language.Tr("Read the policy"),
                               .color = kPanelLight,
                               .labelColor = kCream,
                               .fontSize = 30});
  OnPress(*parts.here, [&buttons] { buttons.HereButton(); });
  parts.close =
      &AddTextButton(*parts.shade, "PrivacyCloseButton",
                     // TRANSLATORS: closes the privacy notice (room for about 24 letters).
                     {.size = {440, 90}, .label = language.Tr("Got it")});
  OnPress(*parts.close, [&buttons] { buttons.BackButton(); });
  return parts;
}

// The notice in the holder's place, the size of its card, its shade over the whole canvas, and
// on the shade the card with the title at its top, the summary, and the two buttons at its
// foot: one under the other on a card taller than wide, side by side on one wider.
void PlaceNotice(const Notice& parts, const engine::Rect& canvas, const engine::Rect& card) {
  using engine::Vec2;
  using layout::At;
  Put(*parts.holder, card);
  parts.notice->SetSize(card.size);
  Put(*parts.shade, At(canvas.centre - card.centre, canvas.size));
  // Where the card stands on the shade, whose middle is the canvas's.
  const Vec2 at = card.centre - canvas.centre;
  Put(*parts.card, At(at, card.size));
  const float top = card.size.y / 2;
  const float inner = card.size.x - 80;
  if (card.size.y > card.size.x) {
    Put(*parts.title, At(at + Vec2{0, top - 50}, {inner, 70}));
    Put(*parts.summary, At(at + Vec2{0, top - 310}, {inner, 420}));
    Put(*parts.here, At(at + Vec2{0, -top + 200}, {440, 90}));
    Put(*parts.close, At(at + Vec2{0, -top + 90}, {440, 90}));
  } else {
    Put(*parts.title, At(at + Vec2{0, top - 70}, {inner, 70}));
    Put(*parts.summary, At(at + Vec2{0, top - 230}, {inner, 220}));
    Put(*parts.here, At(at + Vec2{-240, -top + 90}, {440, 90}));
    Put(*parts.close, At(at + Vec2{240, -top + 90}, {440, 90}));
  }
}

// The rows of the options screen: a caption on the left of its panel, and beside it a sliding
// switch and its value, or a name field, all at the row's height.
struct Caption {
  std::string text{};
};

Element& AddCaption(Element& parent, std::string name, Caption caption) {
  return AddLabel(parent, std::move(name),
                  {.text = std::move(caption.text), .align = TextAlign::Left});
}

// A sliding switch: a rounded track, named by the option it flips, that takes the presses;
// its knob, which rests on the left in the first state; and the option's value beside it. To
// a screen reader the track is a switch, `spoken` what it turns on.
struct Toggle {
  std::string knob{};
  std::string value{};
  std::string firstStateText{};
  std::string spoken{};
};

OptionToggleScript& AddToggle(Element& parent, std::string buttonName, Toggle toggle) {
  Element& track = AddBox(parent, std::move(buttonName), {.size = {96, 52}});
  track.AddImage().cornerRadius = 26;
  track.AddButton().SetColors(SolidColors(kPanelLight));
  track.Accessibility().role = engine::Role::Switch;
  track.Accessibility().name = std::move(toggle.spoken);
  Element& knob = AddPicture(track, std::move(toggle.knob),
                             {.size = {44, 44}, .at = layout::kKnobFirstRest, .picture = kKnob});
  Element& text =
      AddLabel(parent, std::move(toggle.value),
               {.text = std::move(toggle.firstStateText), .color = kGold, .bold = true});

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
  std::string placeholder{};
  std::string fullHint{};
  const Element* caption = nullptr;
};

// What fits beside the mark on the game screens and before " Won !" on the result card.
constexpr std::size_t kLongestName = 12;

struct NameInput {
  Element* field;
  engine::TextInput* input;
  Element* fullHint;
};

NameInput AddNameInput(Element& parent, std::string inputName, NameField field,
                       const engine::Language& language) {
  Element& element = AddBox(parent, std::move(inputName), {});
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
      // TRANSLATORS: under a name field that is full, in small letters
      // (room for about 30).
      {.text = language.TrCount("%d character at most", "%d characters at most", kLongestName),
       .fontSize = layout::kSmallestText,
       .color = kGold,
       .align = TextAlign::Right});
  hint.SetShown(false);
  return {&element, &input, &hint};
}

// A row of the switches' panel, `y` above the panel's middle: its caption, its track and its
// value, the value at the panel's right end and the track before it.
void PlaceToggleRow(const engine::Rect& panel, float y, Element& caption,
                    const OptionToggleScript& toggle) {
  using layout::At;
  const float middle = panel.centre.y + y;
  const float right = panel.Right();
  Put(*toggle.textObject, At({right - 90, middle}, {120, 60}));
  Put(*toggle.buttonObject, At({right - 220, middle}, {96, 52}));
  const float left = panel.Left() + 30;
  const float end = right - 220 - 48 - 16;
  Put(caption, At({(left + end) / 2, middle}, {end - left, 60}));
}

// A row of the names' panel: its caption, its field at the panel's right end, and the field's
// hint under it.
void PlaceNameRow(const engine::Rect& panel, float y, Element& caption, Element& field,
                  Element& hint) {
  using layout::At;
  const float middle = panel.centre.y + y;
  const float width = panel.size.x - 340;
  const float fieldCentre = panel.Right() - 30 - width / 2;
  Put(field, At({fieldCentre, middle}, {width, 76}));
  Put(hint, At({panel.Right() - 30 - 220, middle - 56}, {440, 34}));
  const float left = panel.Left() + 30;
  const float end = fieldCentre - width / 2 - 16;
  Put(caption, At({(left + end) / 2, middle}, {end - left, 60}));
}

}  // namespace

void BuildAnimationView(engine::Screen& screen) {
  const engine::Language& language = screen.GetEngine().GetLanguage();
  Element& canvas = AddCanvas(screen, "IntroCanvas");
  Element& logo = AddPicture(canvas, "IntroLogo", {.picture = kLogo});
  Element& title =
      AddTitle(canvas, "IntroTitle", {.text = "Tickrow", .fontSize = 104, .bold = true});
  Element& tagline = AddLabel(
      canvas, "IntroTagline",
      // TRANSLATORS: under the game's name on the intro: its two games, by the names
      // your language gives them (room for about 34 letters).
      {.text = language.Tr("Noughts and crosses, four in a row"), .fontSize = 30, .color = kMuted});
  Element& by =
      AddLabel(canvas, "By",
               // TRANSLATORS: at the foot of the intro: who made the game.
               {.text = language.Tr("by the Tickrow team"), .fontSize = 28, .color = kGold});
  canvas.AddBehaviour<engine::Arrangement>(
      [&logo, &title, &tagline, &by](const engine::Rect&, const engine::Rect& safe) {
        const layout::IntroPlaces places = layout::PlaceIntro(safe);
        Put(logo, places.logo);
        Put(title, places.title);
        Put(tagline, places.tagline);
        Put(by, places.by);
      });
  canvas.AddBehaviour<AnimationViewScript>();
}

void BuildStartView(engine::Screen& screen, const ScreenSettings& settings, ToastScript& toast) {
  AddOptionsState(screen);
  AddAdController(screen);
  Element& canvas = AddCanvas(screen, "StartCanvas");
  StartViewScript& start = canvas.AddBehaviour<StartViewScript>();
  start.toast = &toast;
  const engine::Language& language = screen.GetEngine().GetLanguage();

  Element& logo = AddPicture(canvas, "StartLogo", {.picture = kLogo});
  Element& title =
      AddTitle(canvas, "StartTitle", {.text = "Tickrow", .fontSize = 84, .bold = true});

  Element& play = AddTextButton(canvas, "PlayButton",
                                // TRANSLATORS: the start screen's three large buttons: play, open
                                // the options, end the game (room for about 14 letters each).
                                {.label = language.Tr("Play"), .fontSize = 40});
  OnPress(play, [&start] { start.ShowGamePlayScreen(); });
  engine::Engine& engine = screen.GetEngine();
  Element& options =
      AddTextButton(canvas, "StartOptionsButton",
                    {.label = language.Tr("Options"), .color = kPanelLight, .labelColor = kCream});
  OnPress(options, [&engine] { StartViewScript::ShowOptionsScreen(engine, layout::kOptionsView); });
  Element& quit = AddTextButton(
      canvas, "QuitButton", {.label = language.Tr("Quit"), .color = kPanel, .labelColor = kCream});
  OnPress(quit, [&start] { start.QuitGame(); });

  const Notice notice = BuildPrivacyNotice(canvas, settings.privacyPolicyAddress, toast, language);
  canvas.AddBehaviour<engine::Arrangement>(
      [&logo, &title, &play, &options, &quit, notice](const engine::Rect& whole,
                                                      const engine::Rect& safe) {
        using layout::At;
        const layout::StartPlaces places = layout::PlaceStart(safe);
        Put(logo, places.logo);
        Put(title, places.title);
        const engine::Rect& buttons = places.buttons;
        const engine::Vec2 button{buttons.size.x, 110};
        Put(play, At({buttons.centre.x, buttons.Top() - 55}, button));
        Put(options, At(buttons.centre, button));
        Put(quit, At({buttons.centre.x, buttons.Bottom() + 55}, button));
        PlaceNotice(notice, whole, places.notice);
      });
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

  Element& back = AddIconButton(canvas, "OptionsBackButton",
                                {.icon = kBack,
                                 .size = 96,
                                 // TRANSLATORS: the options' back arrow, said by a screen reader.
                                 .name = language.Tr("Back")});
  OnPress(back, [&buttons] { buttons.PreviousScene(); });
  Element& title = AddTitle(canvas, "OptionsTitle",
                            {.text = language.Tr("Options"), .fontSize = 44, .bold = true});

  Element& togglePanel = AddPanel(canvas, "OptionsTogglePanel", {.cornerRadius = 32});
  // TRANSLATORS: the options' captions, each on the left of its switch (room for about 12
  // letters).
  Element& playersCaption = AddCaption(canvas, "PlayersCaption", {.text = language.Tr("Players")});
  OptionToggleScript& players = AddToggle(canvas, "MultiplayerButton",
                                          {.knob = "MultiplayerKnob",
                                           .value = "MultiplayerText",
                                           .firstStateText = PlayersWord(language, true),
                                           // TRANSLATORS: what the players switch turns on,
                                           // said by a screen reader with "on" or "off".
                                           .spoken = language.Tr("Two players")});
  // Under the players switch while it is locked, so that it says why it takes no press.
  Element& playersLocked = AddLabel(canvas, "PlayersLockedNote",
                                    // TRANSLATORS: under the players switch, which cannot be turned
                                    // while the 5x5 board is chosen (room for about 28 letters).
                                    {.text = language.Tr("The 5x5 board is for two players"),
                                     .fontSize = 30,
                                     .align = TextAlign::Left});
  playersLocked.SetShown(false);
  Element& boardCaption = AddCaption(canvas, "BoardCaption", {.text = language.Tr("Board")});
  OptionToggleScript& board = AddToggle(canvas, "GridButton",
                                        {.knob = "GridKnob",
                                         .value = "GridText",
                                         .firstStateText = "3x3",
                                         // TRANSLATORS: what the board switch turns on (the
                                         // 5x5 board instead of the 3x3 one), said by a screen
                                         // reader with "on" or "off".
                                         .spoken = language.Tr("5x5 board")});
  Element& soundCaption = AddCaption(canvas, "SoundCaption", {.text = language.Tr("Sound")});
  OptionToggleScript& sound = AddToggle(canvas, "SoundButton",
                                        {.knob = "SoundKnob",
                                         .value = "SoundText",
                                         .firstStateText = SoundWord(language, true),
                                         .spoken = language.Tr("Sound")});

  Element& namesPanel = AddPanel(canvas, "OptionsNamesPanel", {.cornerRadius = 32});
  // TRANSLATORS: the captions of the two name fields, on their left (room for about 12
  // letters).
  Element& firstCaption =
      AddCaption(canvas, "FirstPlayerCaption", {.text = language.Tr("First player")});
  // TRANSLATORS: in an empty name field (room for about 16 letters).
  const std::string placeholder = language.Tr("Type a name");
  const NameInput first = AddNameInput(
      canvas, "FirstPlayerInput",
      {.placeholder = placeholder, .fullHint = "FirstPlayerInputFull", .caption = &firstCaption},
      language);
  Element& secondCaption =
      AddCaption(canvas, "SecondPlayerCaption", {.text = language.Tr("Second player")});
  const NameInput second = AddNameInput(
      canvas, "SecondPlayerInput",
      {.placeholder = placeholder, .fullHint = "SecondPlayerInputFull", .caption = &secondCaption},
      language);
  // Either field reads both, so it does not matter which one was edited.
  players.firstPlayerInput = first.input;
  players.secondPlayerInput = second.input;
  first.input->onEndEdit = [&players](const std::string&) { players.ChangePlayerNames(); };
  second.input->onEndEdit = [&players](const std::string&) { players.ChangePlayerNames(); };

  Element& link =
      AddTextButton(canvas, "OptionsPrivacyLink",
                    // TRANSLATORS: opens the privacy policy (room for about 20 letters).
                    {.label = language.Tr("Privacy policy"),
                     .color = kPanelLight,
                     .labelColor = kCream,
                     .fontSize = 30});
  OnPress(link, [&buttons] { buttons.PrivacyLink(); });

  view.multiPlayerToggle = players.toggleObject;
  view.multiPlayerText = players.textObject;
  view.multiPlayerButton = &players.buttonObject->GetButton();
  view.multiPlayerLocked = &playersLocked;
  view.gridToggle = board.toggleObject;
  view.gridToggleText = board.textObject;
  view.soundToggle = sound.toggleObject;
  view.soundToggleText = sound.textObject;
  view.firstPlayerName = first.input;
  view.secondPlayerName = second.input;
  view.soundTrack = &sound.buttonObject->GetButton();
  view.firstPlayerNameFull = first.fullHint;
  view.secondPlayerNameFull = second.fullHint;

  struct Parts {
    Element* back;
    Element* title;
    Element* togglePanel;
    std::array<Element*, 3> captions;
    std::array<OptionToggleScript*, 3> toggles;
    Element* playersLocked;
    Element* namesPanel;
    std::array<Element*, 2> nameCaptions;
    std::array<NameInput, 2> names;
    Element* link;
  };
  const Parts parts{&back,
                    &title,
                    &togglePanel,
                    {&playersCaption, &boardCaption, &soundCaption},
                    {&players, &board, &sound},
                    &playersLocked,
                    &namesPanel,
                    {&firstCaption, &secondCaption},
                    {first, second},
                    &link};
  canvas.AddBehaviour<engine::Arrangement>([parts](const engine::Rect&, const engine::Rect& safe) {
    using layout::At;
    const layout::OptionsPlaces places = layout::PlaceOptions(safe);
    const engine::Rect& header = places.header;
    const float button = layout::kHeaderHeight;
    Put(*parts.back, At({header.Left() + button / 2, header.centre.y}, {button, button}));
    Put(*parts.title, At(header.centre, {header.size.x - 2 * (button + 16), 80}));
    Put(*parts.togglePanel, places.toggles);
    for (std::size_t i = 0; i < parts.toggles.size(); ++i)
      PlaceToggleRow(places.toggles, 120 - 120 * static_cast<float>(i), *parts.captions[i],
                     *parts.toggles[i]);
    // Between the players row and the board row, from the captions' edge to the values'.
    const engine::Rect& toggles = places.toggles;
    Put(*parts.playersLocked,
        At({toggles.centre.x, toggles.centre.y + 120 - 56}, {toggles.size.x - 60, 40}));
    Put(*parts.namesPanel, places.names);
    for (std::size_t i = 0; i < parts.names.size(); ++i)
      PlaceNameRow(places.names, 70 - 140 * static_cast<float>(i), *parts.nameCaptions[i],
                   *parts.names[i].field, *parts.names[i].fullHint);
    Put(*parts.link, places.link);
  });
}

}  // namespace screens
