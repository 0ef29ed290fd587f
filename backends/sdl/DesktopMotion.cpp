#include "backends/sdl/DesktopMotion.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace backends::sdl {

namespace {

// A settings file is a few lines, gsettings' answer one word: anything longer is not one.
constexpr std::size_t kMostRead = std::size_t{64} * 1024;

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

std::optional<bool> Boolean(std::string_view value) {
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return std::nullopt;
}

// What is read from `descriptor` until its end (or kMostRead), which it closes.
std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() >= kMostRead) break;
  }
  close(descriptor);
  return text;
}

// A plain file's text; nothing where there is none, or something else is there (a named
// pipe would never end).
std::optional<std::string> PlainFileText(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return std::nullopt;
  }
  return ReadAll(descriptor);
}

}  // namespace

// What the reader's thread shares with the game's.
struct DesktopMotion::Reading {
  std::mutex mutex;
  std::function<void()> wake;
  bool gone = false;            // the reader went: nothing more is started or told
  pid_t gsettings = 0;          // while it runs and its end is not yet waited for
  std::optional<bool> reduced;  // the answer, until it is taken
};

std::optional<bool> DesktopMotion::AskGsettings(Reading& reading, const std::string& program) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string name = program, get = "get", schema = "org.gnome.desktop.interface",
              key = "enable-animations";
  char* arguments[] = {name.data(), get.data(), schema.data(), key.data(), nullptr};
  pid_t pid = 0;
  int error = ECANCELED;
  {
    const std::lock_guard lock(reading.mutex);
    if (!reading.gone)
      error = posix_spawnp(&pid, name.c_str(), &actions, nullptr, arguments, environ);
    if (error == 0) reading.gsettings = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    return std::nullopt;
  }
  const std::string output = ReadAll(ends[0]);
  {
    // From here on it is only waited for, so it is never ended once it may have been reaped.
    const std::lock_guard lock(reading.mutex);
    reading.gsettings = 0;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return AnimationsInGsettings(output);
}

std::optional<bool> AnimationsInSettingsIni(std::string_view text) {
  std::optional<bool> on;
  bool inSettings = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      inSettings = line == "[Settings]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSettings || equals == std::string_view::npos ||
        Trimmed(line.substr(0, equals)) != "gtk-enable-animations")
      continue;
    on = Boolean(Trimmed(line.substr(equals + 1)));  // the last one counts, as GTK reads it
  }
  return on;
}

std::optional<bool> AnimationsInGsettings(std::string_view output) {
  return Boolean(Trimmed(output.substr(0, output.find('\n'))));
}

DesktopMotion::Sources DesktopMotion::OfDesktop(
    const std::function<const char*(const char*)>& environment) {
  Sources sources;
  std::string config;
  if (const char* home = environment("XDG_CONFIG_HOME"); home && *home == '/') {
    config = home;
  } else if (const char* user = environment("HOME"); user && *user == '/') {
    config = std::string(user) + "/.config";
  }
  if (!config.empty())
    for (const char* gtk : {"gtk-3.0", "gtk-4.0"})
      sources.settingsFiles.push_back(config + "/" + gtk + "/settings.ini");
  return sources;
}

DesktopMotion::DesktopMotion(Sources sources, std::function<void()> wake)
    : reading_(std::make_shared<Reading>()) {
  reading_->wake = std::move(wake);
  try {
    std::thread([reading = reading_, sources = std::move(sources)] {
      bool reduced = false;
      for (const std::string& file : sources.settingsFiles)
        if (const auto text = PlainFileText(file))
          reduced = reduced || AnimationsInSettingsIni(*text) == false;
      if (!reduced && !sources.gsettings.empty())
        reduced = AskGsettings(*reading, sources.gsettings) == false;
      const std::lock_guard lock(reading->mutex);
      if (reading->gone) return;
      reading->reduced = reduced;
      if (reading->wake) reading->wake();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to read with: the desktop's setting stays unknown, and motion as it is.
  }
}

DesktopMotion::~DesktopMotion() {
  const std::lock_guard lock(reading_->mutex);
  reading_->gone = true;
  reading_->wake = nullptr;
  if (reading_->gsettings != 0) kill(reading_->gsettings, SIGKILL);
}

std::optional<bool> DesktopMotion::Take() {
  const std::lock_guard lock(reading_->mutex);
  return std::exchange(reading_->reduced, std::nullopt);
}

}  // namespace backends::sdl
