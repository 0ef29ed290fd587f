#include "screens/Layout.h"

#include "rules/Opponent.h"
#include "state/OptionsControllerScript.h"

namespace screens {

// Each word is written out, once, so that the extraction step finds it for the translators.
std::string DifficultyWord(const engine::Language& language, std::string_view button) {
  // TRANSLATORS: the computer's difficulties, on three buttons side by side (room for about 9
  // letters each) and inside messages ("It stays Hard...").
  if (button == rules::kEasy) return language.Tr("difficulty", "Easy");
  if (button == rules::kMedium) return language.Tr("difficulty", "Medium");
  if (button == rules::kHard) return language.Tr("difficulty", "Hard");
  return std::string(button);
}

namespace {

// The names the options start with: the first side's and the second side's.
constexpr std::string_view kFirstDefault = state::OptionsControllerScript::kFirstPlayerDefault;
constexpr std::string_view kSecondDefault = state::OptionsControllerScript::kSecondPlayerDefault;

std::string ShownDefault(const engine::Language& language, std::string_view name) {
  // TRANSLATORS: the first side's name until the player types one, beside the mark (at most
  // 12 characters); the word for "player" that the game's other texts use.
  if (name == kFirstDefault) return language.Tr("default name", "Player");
  // TRANSLATORS: the second side's name until the player types one: the computer, or the
  // second player with two players (at most 12 characters).
  return language.Tr("default name", "Computer");
}

}  // namespace

std::string ShownName(const engine::Language& language, const std::string& stored) {
  if (stored == kFirstDefault || stored == kSecondDefault) return ShownDefault(language, stored);
  return stored;
}

std::string StoredName(const engine::Language& language, const std::string& shown) {
  for (const std::string_view name : {kFirstDefault, kSecondDefault})
    if (shown == ShownDefault(language, name)) return std::string(name);
  return shown;
}

std::string PlayersWord(const engine::Language& language, bool onePlayer) {
  if (onePlayer) {
    // TRANSLATORS: beside the players switch: one player, against the computer (room for
    // about 5 letters; "1 P" is short for one player).
    return language.Tr("players", "1 P");
  }
  // TRANSLATORS: beside the players switch: two players on the same device (room for about 5
  // letters).
  return language.Tr("players", "2 P");
}

std::string SoundWord(const engine::Language& language, bool on) {
  if (on) {
    // TRANSLATORS: beside the sound switch: the sound is on (room for about 5 letters).
    return language.Tr("sound", "ON");
  }
  // TRANSLATORS: beside the sound switch: the sound is off (room for about 5 letters).
  return language.Tr("sound", "OFF");
}

std::string ButtonName(int n, int row, int column) {
  const int k = n * row + column;
  return k == 0 ? std::string("Button") : "Button (" + std::to_string(k) + ")";
}

}  // namespace screens
