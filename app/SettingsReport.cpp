#include "app/SettingsReport.h"

#include <sstream>

#include "state/SettingsFile.h"

namespace app {

namespace {

std::string Quoted(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : std::string("(none)");
}

const char* YesNo(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string SettingsReport(platform::Files& files, const std::string& directory) {
  std::ostringstream out;
  out << "Settings in " << directory << "\n";
  const auto game = state::LoadGameSetting(files, directory);
  out << "GameSetting.txt: ";
  if (!game) {
    out << "cannot be read: " << game.GetError().message << "\n";
  } else if (!game->has_value()) {
    out << "not there yet\n";
  } else {
    out << "difficulty " << Quoted((*game)->difficulty) << "\n";
  }
  const auto options = state::LoadOptionsSetting(files, directory);
  out << "Options.txt: ";
  if (!options) {
    out << "cannot be read: " << options.GetError().message << "\n";
  } else if (!options->has_value()) {
    out << "not there yet\n";
  } else {
    const state::OptionsSetting& o = **options;
    out << "singlePlayer " << YesNo(o.singlePlayer) << ", _3Grid " << YesNo(o._3Grid) << ", sound "
        << YesNo(o.sound) << ", firstPlayerName " << Quoted(o.firstPlayerName)
        << ", secondPlayerName " << Quoted(o.secondPlayerName) << ", privacyPolicy "
        << YesNo(o.privacyPolicy) << "\n";
  }
  return out.str();
}

}  // namespace app
