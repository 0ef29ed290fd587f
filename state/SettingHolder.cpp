#include "state/SettingHolder.h"

#include <string>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/Report.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace state {

template <class Self, class Record>
void SettingHolder<Self, Record>::OnQuit() {
  SaveUnsaved("before quitting");
  CancelOperations();  // no later frame comes to try a refused save again in
}

template <class Self, class Record>
void SettingHolder<Self, Record>::OnSuspend() {
  SaveUnsaved("as the game was put in the background");
}

template <class Self, class Record>
engine::Status SettingHolder<Self, Record>::Save() {
  CancelOperations();  // a save waiting to be tried again: this one takes its place
  const Record setting = Fields();
  SaveStatus saved = Write(setting);
  if (saved.Busy()) SaveAgainLater(setting);
  if (saved.InPlace()) return {};
  return saved;
}

template <class Self, class Record>
SaveStatus SettingHolder<Self, Record>::Write(const Record& setting) {
  SaveStatus saved = SaveSetting(GetEngine().GetFiles(), GetEngine().DataDirectory(), setting);
  const bool inFile = saved.Succeeded() || saved.InPlace();
  saveFailed_ = !inFile;
  if (inFile) inFile_ = setting;
  if (saved.InPlace())
    engine::Report(
        "saved " + std::string(subject_) +
        ", though a crash of the system could still undo it: " + saved.GetError().message);
  return saved;
}

// The player has been told that the save failed; what comes of trying again is told only
// to whoever started the game.
template <class Self, class Record>
engine::Operation SettingHolder<Self, Record>::SaveAgainLater(Record setting) {
  SaveStatus saved;
  do {
    co_await engine::Wait(kSaveAgainMs);
    saved = Write(setting);
  } while (saved.Busy());
  if (saved.Failed() && !saved.InPlace()) {
    engine::Report(std::string(subject_) +
                   " could not be saved when tried again: " + saved.GetError().message);
  } else if (saved.Succeeded()) {
    engine::Report("saved " + std::string(subject_) +
                   " after all, once another copy of the game had let go of the folder");
  }
}

template <class Self, class Record>
engine::Status SettingHolder<Self, Record>::Load() {
  if (saveFailed_ && Unsaved()) return {};
  engine::Files& files = GetEngine().GetFiles();
  const std::string& directory = GetEngine().DataDirectory();
  auto stored = [&] {
    if constexpr (std::is_same_v<Record, GameSetting>) {
      return LoadGameSetting(files, directory);
    } else {
      return LoadOptionsSetting(files, directory);
    }
  }();
  fileUnreachable_ = !stored && stored.GetError().reason == LoadError::Reason::kUnreachable;
  if (!stored) return engine::Error{stored.GetError().message};
  if (!stored->has_value()) {
    inFile_.reset();
  } else {
    if (engine::Status taken = static_cast<Self&>(*this).Take(**stored); taken.Failed())
      return taken;
    inFile_ = Fields();  // as memory holds it: a name stored as no string is the empty name
  }
  saveFailed_ = false;
  return {};
}

// What a missing file means: the values the game starts with, which are those a fresh one
// holds.
template <class Self, class Record>
const Record& SettingHolder<Self, Record>::Fresh() {
  static const Record fresh = Self().Stored();
  return fresh;
}

template <class Self, class Record>
void SettingHolder<Self, Record>::SaveUnsaved(const char* when) {
  if (!Unsaved()) return;
  if (const engine::Status error = Save(); error.Failed())
    engine::Report(std::string(subject_) + " could not be saved " + when + ": " +
                   error.GetError().message);
}

template class SettingHolder<GameControllerScript, GameSetting>;
template class SettingHolder<OptionsControllerScript, OptionsSetting>;

}  // namespace state
