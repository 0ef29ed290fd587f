#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"

namespace backends::web {

// Strings kept by key where the browser keeps a page's data (its local storage), for as
// long as the player keeps the site's data. A Put replaces the value whole or, failing (the
// storage is full, or the browser keeps none for this page), leaves it as it was.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // The value, or nothing when there is none under that key.
  virtual engine::Expected<std::optional<std::string>> Get(const std::string& key) = 0;
  virtual engine::Status Put(const std::string& key, const std::string& value) = 0;
  virtual engine::Status Remove(const std::string& key) = 0;
  // Every key there is.
  virtual engine::Expected<std::vector<std::string>> Keys() = 0;
};

// The game's files in a key-value store: one value per file, the path its key, its bytes in
// base64. A file being written is kept in memory and reaches the store in one Put when it is
// flushed or closed, so a stored file is always whole; a rename is one Put under the new name
// (replacing the old value whole or not at all) and a removal of the old one. A value that is
// no base64 at all is read as a damaged file. There are no folders or links: a folder is the
// start of its files' keys, and a path leads to itself.
//
// Tabs of the game share the store. Each Put is whole, and a save's or a load's steps all
// happen in one turn of the page's event loop, in which no other tab's change is seen; so no
// tab ever finds another's file half made, and every lock is granted at once. The names of
// new files carry a part that is the tab's own (`tabId`, different in every tab), so two
// tabs are never handed the same one.
class StoredFiles final : public engine::Files {
 public:
  StoredFiles(KeyValueStore& store, std::string tabId) : store_(store), tabId_(std::move(tabId)) {}

  engine::Expected<bool> Exists(const std::string& path) override;
  engine::Status Delete(const std::string& path) override;
  engine::Expected<engine::NewFile> CreateUnique(const std::string& prefix,
                                                 const std::string& suffix) override;
  // A tab's id (letters and digits), a dash and a count in decimal digits.
  bool IsUniquePart(std::string_view part) const override;
  engine::Expected<std::unique_ptr<engine::File>> Open(const std::string& path) override;
  engine::Status Rename(const std::string& from, const std::string& to) override;
  // A Put is as durable as the browser makes it; there is nothing more to wait for.
  engine::Status SyncDirectory(const std::string& path) override;
  engine::Expected<std::vector<std::string>> List(const std::string& path) override;
  engine::Expected<std::string> Resolve(const std::string& path) override;
  engine::Expected<std::unique_ptr<engine::FileLock>, engine::LockError> Lock(
      const std::string& path, engine::LockMode mode, std::chrono::milliseconds patience) override;

 private:
  KeyValueStore& store_;
  std::string tabId_;
  std::uint64_t created_ = 0;
};

// The standard base64 alphabet with padding; Decode refuses anything else.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace backends::web
