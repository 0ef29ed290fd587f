/*
 * Publishes one controller for the run, asks for an interstitial from its frame callback while the
 * schedule allows it, and switches named buttons. Each button operation looks its button up by
 * name in the engine when called, so no button pointer is kept here. A difficulty read from the
 * file comes in through Take, which checks it before storing it.
 */
#include "state/GameControllerScript.h"

#include <algorithm>

#include "ads/AdController.h"
#include "engine/Engine.h"
#include "state/SettingsFile.h"

namespace state {

GameControllerScript* GameControllerScript::gameController = nullptr;

namespace {

// Copies the button's colour set, changes the alpha of one colour and assigns the whole set
// back, so every other colour, the multiplier and the fade stay as they were.
void SetAlpha(engine::Engine& engine, const std::string& name,
              engine::Color engine::ButtonColors::*colour, float alpha) {
  engine::Button& button = engine.Get(name).GetButton();
  engine::ButtonColors colors = button.Colors();
  (colors.*colour).a = alpha;
  button.SetColors(colors);
}

// The match is exact, so a name in another letter case counts as unknown.
bool IsDifficulty(const std::string& name) {
  const auto& all = rules::kDifficulties;
  return std::find(all.begin(), all.end(), name) != all.end();
}

}  // namespace

GameControllerScript::~GameControllerScript() {
  // A later duplicate is destroyed while the first is still published, so only the published
  // instance may clear the pointer.
  if (gameController == this) gameController = nullptr;
}

void GameControllerScript::OnCreate() {
  engine::PublishFirstInstance(gameController, *this);
}

void GameControllerScript::OnFrame() {
  // With the threshold at 3, a counter of 3 returns here and 4 goes on, provided both flags are
  // false.
  if (adCounter <= kInterstitialAskedAbove || addDisplayed || gameUnderWay) return;
  ads::AdController* ads = ads::AdController::adController;
  // Without an ad controller, or when it shows nothing, both fields stay as they are, so the next
  // frame can ask again.
  if (ads && ads->ShowVideo()) {
    addDisplayed = true;
    adCounter = 0;
  }
}

engine::Status GameControllerScript::Take(const GameSetting& stored) {
  // The null test must come first, since the second test dereferences the name.
  if (!stored.difficulty || !IsDifficulty(*stored.difficulty))
    return engine::Error{std::string(kGameSettingFile + 1) + " names no difficulty of the game"};
  difficulty = *stored.difficulty;
  return {};
}

void GameControllerScript::MakeButtonVisible(const std::string& name) {
  SetAlpha(GetEngine(), name, &engine::ButtonColors::normalColor, 1);
}

void GameControllerScript::MakeButtonInvisible(const std::string& name) {
  SetAlpha(GetEngine(), name, &engine::ButtonColors::normalColor, 0);
}

void GameControllerScript::MakeButtonHighlightable(const std::string& name) {
  SetAlpha(GetEngine(), name, &engine::ButtonColors::highlightedColor, 1);
}

void GameControllerScript::MakeButtonNonHighlightable(const std::string& name) {
  SetAlpha(GetEngine(), name, &engine::ButtonColors::highlightedColor, 0);
}

void GameControllerScript::ButtonsInteractable() {
  DifficultyButtonsInteractable();
  EnableButton("OptionsButton");
}

void GameControllerScript::ButtonsNonInteractable() {
  DifficultyButtonsNonInteractable();
  DisableButton("OptionsButton");
}

void GameControllerScript::DifficultyButtonsInteractable() {
  // The difficulty names double as the names of their buttons.
  for (const std::string_view name : rules::kDifficulties) EnableButton(std::string(name));
}

void GameControllerScript::DifficultyButtonsNonInteractable() {
  for (const std::string_view name : rules::kDifficulties) DisableButton(std::string(name));
}

void GameControllerScript::EnableButton(const std::string& buttonName) {
  GetEngine().Get(buttonName).GetButton().interactable = true;
}

void GameControllerScript::DisableButton(const std::string& buttonName) {
  GetEngine().Get(buttonName).GetButton().interactable = false;
}

}  // namespace state
