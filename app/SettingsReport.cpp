/*
 * Puts the stored settings into words, one entry for each of the two files under a line that names
 * the folder. SettingsReport loads a file and hands the result to Report with a lambda that writes
 * the record to the same stream; the lambda runs only when there is a record.
 */
#include "app/SettingsReport.h"

#include <sstream>

#include "state/SettingsFile.h"

namespace app {

namespace {

std::string Quoted(const std::optional<std::string>& text) {
  // The quotes tell an empty text, shown as "", from an absent one.
  return text ? "\"" + *text + "\"" : std::string("(none)");
}

const char* YesNo(bool value) {
  return value ? "true" : "false";
}

}  // namespace

// One file's line: what it holds, or why there is nothing to show.
template <class Record, class Describe>
void Report(std::ostream& out, const char* file, const state::Loaded<Record>& stored,
            Describe describe) {
  out << file << ": ";
  // The error is tested first, because only a successful load holds the optional that the next
  // test asks.
  if (!stored) {
    out << "cannot be read: " << stored.GetError().message;
  } else if (!stored->has_value()) {
    out << "not there yet";
  } else {
    describe(**stored);
  }
  out << "\n";
}

std::string SettingsReport(engine::Files& files, const std::string& directory) {
  std::ostringstream out;
  out << "Settings in " << directory << "\n";
  Report(out, "GameSetting.txt", state::LoadGameSetting(files, directory),
         [&](const state::GameSetting& g) { out << "difficulty " << Quoted(g.difficulty); });
  Report(out, "Options.txt", state::LoadOptionsSetting(files, directory),
         [&](const state::OptionsSetting& o) {
           out << "singlePlayer " << YesNo(o.singlePlayer) << ", _3Grid " << YesNo(o._3Grid)
               << ", sound " << YesNo(o.sound) << ", firstPlayerName " << Quoted(o.firstPlayerName)
               << ", secondPlayerName " << Quoted(o.secondPlayerName) << ", privacyPolicy "
               << YesNo(o.privacyPolicy);
         });
  return out.str();
}

}  // namespace app
