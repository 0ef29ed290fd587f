#include "app/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/Utf8.h"

namespace app {

namespace {

// A path as a message shows it: whole, unless it is too long to take in at a glance (a path
// near the system's limit runs to thousands of bytes); then its start, its end and its length.
std::string Shown(const std::string& path) {
  constexpr std::size_t kEnd = 60;
  if (path.size() <= 3 * kEnd) return path;
  const std::size_t start = engine::utf8::CharacterStartAtOrBefore(path, kEnd);
  const std::size_t end = engine::utf8::CharacterStartAtOrBefore(path, path.size() - kEnd);
  return path.substr(0, start) + "…" + path.substr(end) + " (" + std::to_string(path.size()) +
         " bytes)";
}

// The player's own data folder, as the desktop's conventions name it.
engine::Expected<std::string> PlayersFolder(const Environment& environment) {
  const char* data = environment("XDG_DATA_HOME");
  if (data && *data) return std::string(data) + "/tickrow";
  const char* home = environment("HOME");
  if (home && *home) return std::string(home) + "/.local/share/tickrow";
  return engine::Error{
      "there is no folder to keep the settings in (neither XDG_DATA_HOME nor HOME is set); give "
      "one with --data-dir"};
}

// Why the folder at `step` (the whole data folder, or one above it) cannot be had, or nothing
// when it is there now.
std::optional<std::string> Made(const std::string& step, bool whole) {
  if (::mkdir(step.c_str(), 0700) == 0) return std::nullopt;
  const int error = errno;
  const std::string it = whole ? "it" : Shown(step);
  if (error != EEXIST) return "cannot make " + it + ": " + std::strerror(error);
  struct stat info;
  if (::stat(step.c_str(), &info) != 0) return it + " cannot be looked at: " + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return std::nullopt;
  return it + " is " + (S_ISREG(info.st_mode) ? "a file" : "something else") + ", not a folder";
}

}  // namespace

engine::Expected<std::string> DataFolder(const std::optional<std::string>& given,
                                         const Environment& environment) {
  std::string folder;
  if (given) {
    folder = *given;
  } else {
    engine::Expected<std::string> players = PlayersFolder(environment);
    if (!players) return players;
    folder = *players;
  }
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();

  // A folder at a time from the top, so that what is in the way is named as what it is.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string step = folder.substr(0, slash);
    if (const std::optional<std::string> why = Made(step, slash == std::string::npos))
      return engine::Error{"the settings cannot be kept in " + Shown(folder) +
                           (given ? " (given with --data-dir): " : ": ") + *why +
                           (given ? "" : "; give another with --data-dir")};
    if (slash == std::string::npos) return folder;
  }
}

}  // namespace app
