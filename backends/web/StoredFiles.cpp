/*
 * Gives the engine files on top of a key-value store: a path is a key, and a file's bytes are its
 * value in Base64. A file opened for reading holds the value as it was at opening; a new one
 * gathers its writes in memory and stores them at Flush or Close. Folders exist only as the
 * beginnings of keys, so SyncDirectory has nothing to do. Failures of the store are passed on with
 * the operation and path put before them.
 */
#include "backends/web/StoredFiles.h"

#include <algorithm>

namespace backends::web {

using engine::Expected;
using engine::Status;

using engine::Error;
using engine::File;

namespace {

// A character's place here is its six-bit value: encoding indexes the string and decoding searches
// it. Another order would make files already stored unreadable.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The constructor used sets the mode for good: with store_ set the file can only be written,
// without it only read. The store must outlive a file open for writing.
class StoredFile final : public File {
 public:
  // A file open for writing, empty.
  StoredFile(KeyValueStore& store, std::string path) : store_(&store), path_(std::move(path)) {}
  // A file open for reading, with its stored value.
  explicit StoredFile(std::string path, std::string value)
      : path_(std::move(path)), value_(std::move(value)) {}

  Expected<std::vector<std::uint8_t>> ReadAll(std::size_t limit) override {
    if (closed_) return Error{"cannot read " + path_ + ": it is closed"};
    if (store_) return Error{"cannot read " + path_ + ": it is open for writing"};
    std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(value_);
    if (!bytes) return Error{"cannot read " + path_ + ": the stored value is damaged"};
    // The limit counts decoded bytes, not Base64 characters. On this error value_ is kept, so a
    // call with a larger limit can still read the file.
    if (bytes->size() > limit)
      return Error{path_ + " is larger than " + std::to_string(limit) + " bytes"};
    value_.clear();  // the rest of the file is nothing now
    return std::move(*bytes);
  }

  Status Write(std::span<const std::uint8_t> bytes) override {
    if (closed_ || !store_) return Error{"cannot write " + path_ + ": it is not open for writing"};
    // Bytes only gather here; the store sees them at the next Flush or Close.
    written_.insert(written_.end(), bytes.begin(), bytes.end());
    unsaved_ = true;
    return {};
  }

  Status Flush() override {
    if (closed_) return Error{"cannot flush " + path_ + ": it is closed"};
    if (!store_ || !unsaved_) return {};
    // Put is given the whole file each time, so written_ is not emptied after a flush: 3 bytes, a
    // flush, 2 more bytes and another flush store all 5. If Put fails, unsaved_ stays set and a
    // later Flush tries again.
    if (Status failed = store_->Put(path_, EncodeBase64(written_)); failed.Failed())
      return Error{"cannot write " + path_ + ": " + failed.GetError().message};
    unsaved_ = false;
    return {};
  }

  Status Close() override {
    const Status flushed = Flush();
    // Set even when the flush failed, so the file takes no more calls; a second Close returns an
    // error, as Flush refuses a closed file.
    closed_ = true;
    if (flushed.Failed()) return Error{"cannot close " + path_ + ": " + flushed.GetError().message};
    return {};
  }

 private:
  KeyValueStore* store_ = nullptr;  // set while open for writing
  std::string path_;
  std::string value_;
  std::vector<std::uint8_t> written_;
  bool unsaved_ = false;
  bool closed_ = false;
};

}  // namespace

Expected<bool> StoredFiles::Exists(const std::string& path) {
  const Expected<std::optional<std::string>> value = store_.Get(path);
  if (!value) return Error{"cannot look at " + path + ": " + value.GetError().message};
  return value->has_value();
}

Status StoredFiles::Delete(const std::string& path) {
  const Expected<bool> there = Exists(path);
  if (!there) return Error{"cannot delete " + path + ": " + there.GetError().message};
  // The look beforehand is what makes deleting a missing file an error.
  if (!*there) return Error{"cannot delete " + path + ": there is no such file"};
  if (Status failed = store_.Remove(path); failed.Failed())
    return Error{"cannot delete " + path + ": " + failed.GetError().message};
  return {};
}

Expected<engine::NewFile> StoredFiles::CreateUnique(const std::string& prefix,
                                                    const std::string& suffix) {
  // Each pass uses up a number, also when it fails. With the prefix "a/tmp-", the suffix ".new"
  // and a tab id of 12ab, it tries "a/tmp-12ab-0.new", then "a/tmp-12ab-1.new" if the first is
  // taken.
  for (;;) {
    std::string path = prefix;
    path += tabId_;
    path += '-';
    path += std::to_string(created_++);
    path += suffix;
    const Expected<bool> taken = Exists(path);
    if (!taken) return Error{"cannot create " + path + ": " + taken.GetError().message};
    if (*taken) continue;  // left by this tab's name in an earlier visit
    // Made at once, like a file on a disk, so that the name is taken.
    if (Status failed = store_.Put(path, ""); failed.Failed())
      return Error{"cannot create " + path + ": " + failed.GetError().message};
    // The file gets its own copy of the path, as the string itself is moved into the result next.
    auto file = std::make_unique<StoredFile>(store_, path);
    return engine::NewFile{std::move(file), std::move(path)};
  }
}

// Recognises what CreateUnique puts between prefix and suffix. "12ab-0" passes; "12ab-" fails for
// its empty number, and "12ab-0-1" because the split is at the first dash, which leaves "0-1" as
// the number.
bool StoredFiles::IsUniquePart(std::string_view part) const {
  const auto made = [](std::string_view text, std::string_view of) {
    return !text.empty() && text.find_first_not_of(of) == std::string_view::npos;
  };
  constexpr std::string_view kDigits = "0123456789";
  constexpr std::string_view kLettersAndDigits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::size_t dash = part.find('-');
  return dash != std::string_view::npos && made(part.substr(0, dash), kLettersAndDigits) &&
         made(part.substr(dash + 1), kDigits);
}

Expected<std::unique_ptr<File>> StoredFiles::Open(const std::string& path) {
  Expected<std::optional<std::string>> value = store_.Get(path);
  if (!value) return Error{"cannot open " + path + ": " + value.GetError().message};
  if (!value->has_value()) return Error{"cannot open " + path + ": there is no such file"};
  // The value is not decoded yet, so damage shows only at ReadAll.
  return std::unique_ptr<File>(std::make_unique<StoredFile>(path, std::move(**value)));
}

Status StoredFiles::Rename(const std::string& from, const std::string& to) {
  Expected<std::optional<std::string>> value = store_.Get(from);
  const std::string what = "cannot rename " + from + " to " + to + ": ";
  if (!value) return Error{what + value.GetError().message};
  if (!value->has_value()) return Error{what + "there is no such file"};
  // The new name is written before the old one is removed, so a failure between the two leaves the
  // content under both names, not under neither. The stored text is passed on without decoding.
  if (Status failed = store_.Put(to, **value); failed.Failed())
    return Error{what + failed.GetError().message};
  if (Status failed = store_.Remove(from); failed.Failed())
    return Error{what + failed.GetError().message};
  return {};
}

Status StoredFiles::SyncDirectory(const std::string&) {
  return {};
}

Expected<std::vector<std::string>> StoredFiles::List(const std::string& path) {
  Expected<std::vector<std::string>> keys = store_.Keys();
  if (!keys) return Error{"cannot list " + path + ": " + keys.GetError().message};
  // The closing slash keeps a listing of "a" from taking in "ab/x".
  const std::string folder = path.ends_with('/') ? path : path + "/";
  std::vector<std::string> names;
  // A further slash means that the key lies in a deeper folder: for "a", the key "a/x" gives "x"
  // and "a/b/y" is left out. A folder without keys gives an empty list, not an error.
  for (const std::string& key : *keys)
    if (key.starts_with(folder) && key.find('/', folder.size()) == std::string::npos)
      names.push_back(key.substr(folder.size()));
  return names;
}

Expected<std::string> StoredFiles::Resolve(const std::string& path) {
  return path;
}

Expected<std::unique_ptr<engine::FileLock>, engine::LockError> StoredFiles::Lock(
    const std::string&, engine::LockMode, std::chrono::milliseconds) {
  return std::make_unique<engine::FileLock>();
}

// Three bytes make 24 bits, cut from the top into four characters of six bits. A last group of
// `count` bytes gives count + 1 characters and is filled up with '=': the single byte 0x4D gives
// the values 19 and 16, so "TQ==".
std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (count > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k)
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return text;
}

// Takes only whole groups of four from the alphabet, with no line breaks or spaces; anything else
// gives nullopt.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may be padded. Elsewhere '=' is looked up in the alphabet, is not found
    // and fails the decoding, as does "AB=C", where it stands before a letter.
    const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::size_t value = 0;
      if (k < 4 - padding) {
        value = kAlphabet.find(text[i + k]);
        if (value == std::string_view::npos) return std::nullopt;
      } else if (text[i + k] != '=') {
        return std::nullopt;
      }
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    // The casts keep the low eight bits. "TQ==" makes the group 0x4D0000, and its padding of 2
    // leaves just the first byte, 0x4D.
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace backends::web
