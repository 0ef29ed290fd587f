#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>

#include "engine/Coroutine.h"
#include "engine/Machine.h"

namespace engine {

class Scheduler;

// Whatever starts timed operations: every behaviour, and the house ad network. The
// operations belong to their owner: they die with it, and the owner can cancel them.
class OperationOwner {
 public:
  OperationOwner() = default;
  OperationOwner(const OperationOwner&) = delete;
  OperationOwner& operator=(const OperationOwner&) = delete;
  virtual ~OperationOwner();

  // Destroys every operation of this owner that is waiting; none of them goes on. An
  // operation that is running at the moment of the call is not touched.
  void CancelOperations();
  bool HasPendingOperations() const { return pending_ > 0; }

  // The scheduler that runs this owner's operations.
  virtual Scheduler& OperationScheduler() = 0;

 private:
  friend class Scheduler;
  Scheduler* scheduler_ = nullptr;  // set while at least one operation waits
  int pending_ = 0;
};

// A timed operation: a member coroutine of an OperationOwner that waits with
// `co_await Wait(milliseconds)`. Calling it runs it at once up to its first wait and returns
// to the caller; it goes on on the main loop in the first frame whose clock has reached the
// end of the wait. An error thrown inside it ends it and goes to the engine's error report.
//
//   Operation GamePiece::Blink() {
//     co_await Wait(500);
//     Object().SetShown(false);
//   }
class Operation {
 public:
  struct promise_type {
    // Only member coroutines of an owner can be operations: the owner is the first argument.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) : owner(&self) {
      static_assert(std::derived_from<std::remove_cvref_t<Self>, OperationOwner>,
                    "a timed operation is a member coroutine of an OperationOwner");
    }

    Operation get_return_object() { return {}; }
    // It runs at once, and its frame is freed as soon as it ends, whoever resumed it.
    coroutine::suspend_never initial_suspend() noexcept { return {}; }
    coroutine::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    OperationOwner* owner;
  };
};

// `co_await Wait(200)` inside an Operation: go on 200 ms of the engine's clock later.
struct Wait {
  explicit Wait(std::int64_t ms) : milliseconds(ms) {}
  std::int64_t milliseconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(coroutine::coroutine_handle<Operation::promise_type> handle);
  void await_resume() const noexcept {}
};

// Holds the waiting operations and resumes them when their time has come. Its clock is the
// frame's time, set by the engine once per frame.
class Scheduler {
 public:
  explicit Scheduler(std::function<void(std::exception_ptr)> reportError);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void SetNow(TimePoint now) { now_ = now; }
  TimePoint Now() const { return now_; }

  // Resumes every operation whose wake time is not after now, earliest first (in the order
  // they started waiting among equals). An operation that waits again during this call
  // goes on in a later frame at the earliest.
  void ResumeDue();

  std::optional<TimePoint> NextWake() const;
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  friend struct Wait;
  friend struct Operation::promise_type;
  friend class OperationOwner;

  struct Entry {
    coroutine::coroutine_handle<Operation::promise_type> handle;
    OperationOwner* owner;
    TimePoint wake;
  };

  void Add(coroutine::coroutine_handle<Operation::promise_type> handle, TimePoint wake);
  void Remove(std::map<std::uint64_t, Entry>::iterator entry);
  void CancelOwnedBy(OperationOwner& owner);

  std::function<void(std::exception_ptr)> reportError_;
  TimePoint now_{};
  std::uint64_t nextId_ = 0;
  std::map<std::uint64_t, Entry> waiting_;
};

}  // namespace engine
