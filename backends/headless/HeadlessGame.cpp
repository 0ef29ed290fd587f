/*
 * Drives the engine as a player would, without a window: input is queued, then one frame handles
 * it before the call returns, so a caller can check the outcome at once. Start has to come first,
 * since it names the screen to load. Time stands still between calls unless Advance or Play moves
 * the clock.
 */
#include "backends/headless/HeadlessGame.h"

#include "backends/posix/DiskFiles.h"

namespace backends::headless {

using engine::Audio;
using engine::Browser;
using engine::Clock;
using engine::Duration;
using engine::Element;
using engine::Engine;
using engine::Files;
using engine::Key;
using engine::Random;
using engine::SoundClip;
using engine::TimePoint;
using engine::Vec2;

using engine::KeyEvent;
using engine::Machine;
using engine::Milliseconds;
using engine::PointerAction;
using engine::PointerEvent;
using engine::SeededRandom;
using engine::TextEvent;

HeadlessGame::HeadlessGame(std::string dataDirectory, Files* files)
    : ownFiles_(files ? nullptr : std::make_unique<posix::DiskFiles>()),
      random_(std::make_unique<SeededRandom>(12345)),
      randomFront_([this](int lo, int hi) { return random_->Range(lo, hi); }) {
  // The engine gets randomFront_ rather than random_, so the generator behind it can be replaced
  // while the engine runs. A `files` passed in stays the caller's and must outlive this game.
  engine_ = std::make_unique<Engine>(Machine{
      clock, randomFront_, audio, browser, files ? *files : *ownFiles_, std::move(dataDirectory)});
}

// Members go in reverse order of declaration, so the engine goes before the clock, sound, browser
// and files it was given.
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Start(const std::string& screen) {
  engine_->LoadScreen(screen);
  Frame();
}

void HeadlessGame::Frame() {
  engine_->RunFrame();
  for (std::string& said : engine_->TakeAnnouncements()) heard.push_back(std::move(said));
}

void HeadlessGame::Advance(std::int64_t milliseconds) {
  clock.Advance(Milliseconds(milliseconds));
  Frame();
}

void HeadlessGame::Play(std::int64_t milliseconds, std::int64_t step) {
  // The last step is cut to fit: Play(40, 16) advances 16, 16 and 8. `step` must be above zero, or
  // the loop never ends; zero `milliseconds` runs no frame.
  for (std::int64_t passed = 0; passed < milliseconds; passed += step)
    Advance(std::min(step, milliseconds - passed));
}

void HeadlessGame::Press(std::string_view name) {
  const Element* element = engine_->Find(name, Engine::Search::IncludingHidden);
  if (!element)
    throw std::logic_error("Press: there is no element named \"" + std::string(name) + "\"");
  PressAt(element->WorldRect().centre);
}

void HeadlessGame::PressAt(Vec2 point) {
  engine_->QueueInput(PointerEvent{PointerAction::Down, point});
  engine_->QueueInput(PointerEvent{PointerAction::Up, point});
  Frame();
}

void HeadlessGame::Key(engine::Key key, bool shift) {
  engine_->QueueInput(KeyEvent{key, shift});
  Frame();
}

void HeadlessGame::Type(const std::string& text) {
  engine_->QueueInput(TextEvent{text});
  Frame();
}

void HeadlessGame::ReplaceText(std::string_view input, const std::string& text) {
  Press(input);
  // The length is read once, after the press has had its frame: "abc" queues three Backspaces,
  // then the text and Enter, all for one frame.
  for (std::size_t n = engine_->Get(input).GetInput().text.size(); n > 0; --n)
    engine_->QueueInput(KeyEvent{Key::Backspace});
  engine_->QueueInput(TextEvent{text});
  engine_->QueueInput(KeyEvent{Key::Enter});
  Frame();
}

void HeadlessGame::Access(std::string_view name, engine::AccessAction action) {
  const Element* element = engine_->Find(name, Engine::Search::IncludingHidden);
  if (!element)
    throw std::logic_error("Access: there is no element named \"" + std::string(name) + "\"");
  engine_->QueueInput(engine::AccessEvent{element->Id(), action});
  Frame();
}

// Takes effect from the next draw, because randomFront_ looks up random_ each time.
void HeadlessGame::SetRandom(std::function<int(int, int)> draw) {
  random_ = std::make_unique<FunctionRandom>(std::move(draw));
}

}  // namespace backends::headless
