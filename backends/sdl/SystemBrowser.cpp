#include "backends/sdl/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace backends::sdl {

namespace {

constexpr const char* kOpener = "xdg-open";

// Why an opener that ended with this status opened nothing; empty when it opened the page.
std::string Failure(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return std::string(kOpener) + " ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return std::string(kOpener) + " was ended by signal " + std::to_string(WTERMSIG(status));
  return {};
}

}  // namespace

// How the openers ended, as their threads found out, until TellFailures takes it.
struct SystemBrowser::Ended {
  std::mutex mutex;
  std::function<void()> wake;
  std::vector<std::pair<std::uint64_t, int>> statuses;  // by the opener's number
};

SystemBrowser::SystemBrowser(std::function<void()> wake) : ended_(std::make_shared<Ended>()) {
  ended_->wake = std::move(wake);
}

SystemBrowser::~SystemBrowser() {
  // An opener still running is left to itself; its thread only keeps its status where
  // nobody looks any more.
  const std::lock_guard lock(ended_->mutex);
  ended_->wake = nullptr;
}

void SystemBrowser::Open(const std::string& address, Failed failed) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own: Ctrl+C given to the game in its terminal leaves the browser
  // that the opener started alone.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string opener = kOpener;
  std::string argument = address;
  char* arguments[] = {opener.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, kOpener, nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    failed(engine::Error{"cannot start " + opener + " to open " + address +
                         " in a browser: " + std::strerror(error)});
    return;
  }

  const std::uint64_t number = next_++;
  std::thread([ended = ended_, pid, number] {
    int status = 0;
    pid_t waited = 0;
    do {
      waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const std::lock_guard lock(ended->mutex);
    // Not found (someone else reaped it): nothing is known against it.
    ended->statuses.emplace_back(number, waited == pid ? status : 0);
    if (ended->wake) ended->wake();
  }).detach();
  running_.emplace(number, Opening{address, std::move(failed)});
}

bool SystemBrowser::TellFailures() {
  std::vector<std::pair<std::uint64_t, int>> statuses;
  {
    const std::lock_guard lock(ended_->mutex);
    statuses.swap(ended_->statuses);
  }
  bool told = false;
  for (const auto& [number, status] : statuses) {
    const auto found = running_.find(number);
    if (found == running_.end()) continue;
    Opening opening = std::move(found->second);
    running_.erase(found);
    if (const std::string why = Failure(status); !why.empty()) {
      opening.failed(
          engine::Error{"the desktop opened no browser for " + opening.address + " (" + why + ")"});
      told = true;
    }
  }
  return told;
}

}  // namespace backends::sdl
