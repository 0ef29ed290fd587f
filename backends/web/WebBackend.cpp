#include "backends/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>

#include "backends/web/AccessibleMirror.h"
#include "backends/web/CanvasSurface.h"
#include "backends/web/FrameLoop.h"
#include "backends/web/HiddenField.h"
#include "backends/web/PageCalls.h"
#include "backends/web/PageInput.h"
#include "backends/web/PageMachine.h"
#include "backends/web/StoredFiles.h"
#include "engine/Engine.h"

namespace backends::web {

// The backend's parts: what the engine is given of the machine, and once the game starts,
// its frames and the page's input.
struct WebBackend::Impl {
  engine::SteadyClock clock;
  WebAudio audio;
  TabBrowser browser;
  LocalStorage storage;
  StoredFiles files{storage, TabId()};
  CanvasSurface canvas;
  HiddenField field;
  AccessibleMirror mirror;
  std::optional<FrameLoop> loop;
  std::optional<PageInput> input;
};

namespace {

// The frames of the one backend of the page, which the page's callbacks reach.
FrameLoop* live = nullptr;

}  // namespace

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {}

WebBackend::~WebBackend() {
  live = nullptr;
}

engine::Clock& WebBackend::GetClock() {
  return impl_->clock;
}
engine::Audio& WebBackend::GetAudio() {
  return impl_->audio;
}
engine::Browser& WebBackend::GetBrowser() {
  return impl_->browser;
}
engine::Files& WebBackend::GetFiles() {
  return impl_->files;
}

std::string WebBackend::DataDirectory() {
  return "tickrow";
}

void WebBackend::Start(engine::Engine& engine) {
  FrameLoop& loop =
      impl_->loop.emplace(engine, impl_->clock, impl_->canvas, impl_->field, impl_->mirror);
  live = &loop;
  tickrow_start();
  impl_->input.emplace(loop, impl_->field).Listen();
  loop.Schedule();
}

}  // namespace backends::web

// What the page calls back, each into the one backend of the page.
extern "C" {

// Something changed that the game does not know of: the canvas's size, a picture arrived.
EMSCRIPTEN_KEEPALIVE void tickrow_wake() {
  if (backends::web::live) backends::web::live->Wake();
}

// The browser's prefers-reduced-motion, at the start and at every change.
EMSCRIPTEN_KEEPALIVE void tickrow_reduced_motion(bool reduced) {
  if (backends::web::live) backends::web::live->ReduceMotion(reduced);
}

// The player changed the hidden field's text: so many code points deleted from its end, then
// `typed` added.
EMSCRIPTEN_KEEPALIVE void tickrow_edited(int deleted, const char* typed) {
  auto* loop = backends::web::live;
  if (!loop || loop->Stopped()) return;
  loop->Queue(engine::TextEvent{typed, static_cast<std::size_t>(std::max(0, deleted))});
  loop->Schedule();
}

// A screen reader moved its focus to the mirror's element for the engine's `element`, or
// pressed it (`press`): a press is the player's gesture, taken in a frame at once, so that a
// name field it opens brings up the phone's keyboard.
EMSCRIPTEN_KEEPALIVE void tickrow_access(double element, bool press) {
  auto* loop = backends::web::live;
  if (!loop) return;
  const engine::AccessEvent event{
      static_cast<std::uint64_t>(element),
      press ? engine::AccessAction::Press : engine::AccessAction::Focus};
  if (press) {
    loop->TakeInGesture(event);
  } else {
    loop->Take(event);
  }
}

// The hidden field lost the focus while the page has it.
EMSCRIPTEN_KEEPALIVE void tickrow_keyboard_hidden() {
  if (backends::web::live) backends::web::live->KeyboardHidden();
}

// The page was hidden, or left for the browser's cache of pages, from where it may come back.
EMSCRIPTEN_KEEPALIVE void tickrow_page_suspended() {
  if (backends::web::live) backends::web::live->Suspend();
}

// The page is going away for good.
EMSCRIPTEN_KEEPALIVE void tickrow_page_left() {
  if (backends::web::live) backends::web::live->Leave();
}

// A step back in the page's history: the phone's back gesture or button, the browser's back.
EMSCRIPTEN_KEEPALIVE void tickrow_history_back() {
  if (backends::web::live) backends::web::live->HistoryBack();
}
}
