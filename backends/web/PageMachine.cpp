/*
 * Carries the engine's requests for sound, links and storage over to the page's JavaScript
 * functions and turns a nonzero status from them into an engine error. Strings handed back by the
 * storage calls belong to the caller, so they are copied and then freed here.
 */
#include "backends/web/PageMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

#include "backends/web/PageCalls.h"

namespace backends::web {

using engine::Error;
using engine::Expected;
using engine::Status;

void WebAudio::Play(const engine::SoundClip& clip) {
  if (!clip.Empty()) tickrow_play(clip.name.c_str());
}

void WebAudio::SetPaused(bool paused) {
  tickrow_audio_paused(paused);
}

void TabBrowser::Open(const std::string& address, Failed failed) {
  if (tickrow_open(address.c_str()) != 0)
    failed(Error{"the browser did not open a new tab for " + address +
                 " (pop-ups may be blocked for this page)"});
}

namespace {

// Expects a nonzero status: 1 is told as full storage, any other as no storage at all.
Error StorageError(int status) {
  return Error{status == 1 ? "the browser's storage for this page is full"
                           : "the browser keeps no storage for this page"};
}

}  // namespace

Expected<std::optional<std::string>> LocalStorage::Get(const std::string& key) {
  int status = 0;
  char* value = tickrow_storage_get(key.c_str(), &status);
  if (status != 0) return StorageError(status);
  // Null with a status of 0 means the key is absent, which is a success holding an empty optional.
  if (!value) return std::optional<std::string>();
  std::string copy(value);
  std::free(value);
  return std::optional<std::string>(std::move(copy));
}

Status LocalStorage::Put(const std::string& key, const std::string& value) {
  if (const int status = tickrow_storage_put(key.c_str(), value.c_str()))
    return StorageError(status);
  return {};
}

Status LocalStorage::Remove(const std::string& key) {
  if (const int status = tickrow_storage_remove(key.c_str())) return StorageError(status);
  return {};
}

Expected<std::vector<std::string>> LocalStorage::Keys() {
  int status = 0;
  char* joined = tickrow_storage_keys(&status);
  if (status != 0) return StorageError(status);
  std::vector<std::string> keys;
  std::string_view rest(joined);
  // With no newline left, find gives npos and min cuts it to the length of the rest, so the last
  // key is taken whole and the loop ends. The view points into `joined`, which is freed only
  // afterwards.
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    keys.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  std::free(joined);
  return keys;
}

std::string TabId() {
  std::random_device entropy;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char part[5];
    // Four digits and the closing null fill `part`. The mask keeps the number to four digits and
    // the padding keeps the width: 0x2f becomes "002f".
    std::snprintf(part, sizeof part, "%04x", static_cast<unsigned>(entropy() & 0xFFFF));
    id += part;
  }
  return id;
}

}  // namespace backends::web
