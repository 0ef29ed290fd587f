#include "screens/AnimationViewScript.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "screens/Layout.h"

namespace screens {

void AnimationViewScript::OnCreate() {
  // Found while it is still shown: once hidden, the engine would no longer find it by name.
  byText = &GetEngine().Get("By");
  byText->SetShown(false);
}

void AnimationViewScript::OnStart() {
  OpenStartView();
}

engine::Operation AnimationViewScript::OpenStartView() {
  co_await WaitMethod(3000);
  // Without the line the intro ends here and the error is reported: the start screen is not
  // loaded.
  if (!byText) throw std::logic_error("the intro has no \"By\" text to show");
  byText->SetShown(true);
  co_await WaitMethod(2000);
  GetEngine().LoadScreen(layout::kStartView);
}

}  // namespace screens
