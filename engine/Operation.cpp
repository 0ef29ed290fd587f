#include "engine/Operation.h"

#include <algorithm>
#include <vector>

namespace engine {

OperationOwner::~OperationOwner() {
  CancelOperations();
}

void OperationOwner::CancelOperations() {
  if (scheduler_) scheduler_->CancelOwnedBy(*this);
}

void Operation::promise_type::unhandled_exception() {
  owner->OperationScheduler().reportError_(std::current_exception());
}

void Wait::await_suspend(coroutine::coroutine_handle<Operation::promise_type> handle) {
  Scheduler& scheduler = handle.promise().owner->OperationScheduler();
  scheduler.Add(handle, scheduler.Now() + Milliseconds(milliseconds));
}

Scheduler::Scheduler(std::function<void(std::exception_ptr)> reportError)
    : reportError_(std::move(reportError)) {}

Scheduler::~Scheduler() {
  while (!waiting_.empty()) {
    const auto entry = waiting_.begin();
    auto handle = entry->second.handle;  // resuming and destroying change it
    Remove(entry);
    handle.destroy();
  }
}

void Scheduler::Add(coroutine::coroutine_handle<Operation::promise_type> handle, TimePoint wake) {
  OperationOwner& owner = *handle.promise().owner;
  owner.scheduler_ = this;
  ++owner.pending_;
  waiting_.emplace(nextId_++, Entry{handle, &owner, wake});
}

void Scheduler::Remove(std::map<std::uint64_t, Entry>::iterator entry) {
  OperationOwner& owner = *entry->second.owner;
  if (--owner.pending_ == 0) owner.scheduler_ = nullptr;
  waiting_.erase(entry);
}

void Scheduler::CancelOwnedBy(OperationOwner& owner) {
  for (auto entry = waiting_.begin(); entry != waiting_.end();) {
    const auto next = std::next(entry);
    if (entry->second.owner == &owner) {
      auto handle = entry->second.handle;  // resuming and destroying change it
      Remove(entry);
      handle.destroy();
    }
    entry = next;
  }
}

void Scheduler::ResumeDue() {
  // Due operations are picked first and resumed one by one; each is looked up again before
  // it runs, since an earlier one may have cancelled it.
  std::vector<std::pair<TimePoint, std::uint64_t>> due;
  for (const auto& [id, entry] : waiting_)
    if (entry.wake <= now_) due.emplace_back(entry.wake, id);
  std::sort(due.begin(), due.end());
  for (const auto& [wake, id] : due) {
    const auto entry = waiting_.find(id);
    if (entry == waiting_.end()) continue;
    auto handle = entry->second.handle;  // resuming and destroying change it
    Remove(entry);
    handle.resume();  // the frame may be gone afterwards: it frees itself when it ends
  }
}

std::optional<TimePoint> Scheduler::NextWake() const {
  std::optional<TimePoint> next;
  for (const auto& [id, entry] : waiting_)
    if (!next || entry.wake < *next) next = entry.wake;
  return next;
}

}  // namespace engine
