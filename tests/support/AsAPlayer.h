#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// Runs `run` in a child process with no more power over files than a player has: run as
// root (whom no permission stops), the child takes on the user "nobody" first. What `run`
// returns comes back; nothing when the child could not shed root's power, or ended some
// other way (a test skips then). The child never returns into the test: it ends once `run`
// has returned, or has thrown, which comes back as "threw: " and what it said.
inline std::optional<std::string> AsAPlayer(const std::function<std::string()>& run) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipe[0]);
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
          ::setuid(nobody->pw_uid) != 0)
        ::_exit(2);
    }
    std::string said;
    try {
      said = run();
    } catch (const std::exception& error) {
      said = std::string("threw: ") + error.what();
    }
    for (std::size_t at = 0; at < said.size();) {
      const ssize_t put = ::write(pipe[1], said.data() + at, said.size() - at);
      if (put <= 0) ::_exit(3);
      at += static_cast<std::size_t>(put);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string said;
  char chunk[4096];
  ssize_t got;
  while ((got = ::read(pipe[0], chunk, sizeof chunk)) > 0) said.append(chunk, chunk + got);
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

}  // namespace testing_support
