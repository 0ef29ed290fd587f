#include "state/SettingHolder.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Report.h"

namespace state {

void SettingHolder::OnQuit() {
  SaveUnsaved("before quitting");
}

void SettingHolder::OnSuspend() {
  SaveUnsaved("as the game was put in the background");
}

engine::Status SettingHolder::Save() {
  engine::Status saved = Write();
  unsaved_ = saved.Failed();
  return saved;
}

void SettingHolder::SaveUnsaved(const char* when) {
  if (!unsaved_) return;
  if (const engine::Status error = Save(); error.Failed())
    engine::Report(std::string(subject_) + " could not be saved " + when + ": " +
                   error.GetError().message);
}

}  // namespace state
