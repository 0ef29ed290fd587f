#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Machine.h"

namespace backends::sdl {

// The desktop's browser, reached through its opener, xdg-open, run as a program of its own
// with the address as its one argument (no shell reads it). That it cannot be started is
// known at once; that it found nothing to open the page with is known only when it ends, with
// a status other than 0. A thread of its own waits for each opener, so the game's loop never
// looks for it: when one ends, `wake` is called from that thread (under a lock, and never
// once the browser is gone) to wake the loop, which then calls TellFailures.
class SystemBrowser final : public engine::Browser {
 public:
  explicit SystemBrowser(std::function<void()> wake);
  ~SystemBrowser() override;
  SystemBrowser(const SystemBrowser&) = delete;
  SystemBrowser& operator=(const SystemBrowser&) = delete;

  void Open(const std::string& address, Failed failed) override;

  // Tells `failed` of every opener that has ended without opening its page since the last
  // call; true when there was one to tell.
  bool TellFailures();
  // Openers started and not yet seen to end by TellFailures.
  std::size_t Running() const { return running_.size(); }

 private:
  struct Ended;
  struct Opening {
    std::string address;
    Failed failed;
  };
  std::shared_ptr<Ended> ended_;
  // By a number of their own, which unlike a process id is never given twice.
  std::map<std::uint64_t, Opening> running_;
  std::uint64_t next_ = 0;
};

}  // namespace backends::sdl
