#include "state/SettingsCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/Utf8.h"

namespace state {

namespace {

using engine::Error;
using engine::Expected;
using engine::Status;

// RecordTypeEnumeration values of the records a settings file is made of.
enum RecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
};

// BinaryTypeEnumeration and PrimitiveTypeEnumeration values the record classes use.
enum BinaryType : std::uint8_t { kPrimitiveType = 0, kStringType = 1 };
enum PrimitiveType : std::uint8_t { kBooleanPrimitive = 1 };

// The identifiers the writer gives; the reader does not rely on them.
constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstStringId = 3;

// A settings file has no header records, which the stream header says with HeaderId -1.
constexpr std::int32_t kNoHeaders = -1;

// A LengthPrefixedString's length is at most 2^31-1 and takes at most five bytes.
constexpr std::uint32_t kMaxStringLength = 0x7FFFFFFF;
constexpr int kMaxLengthBytes = 5;

enum class MemberKind { kBool, kString };

struct MemberLayout {
  std::string_view name;
  MemberKind kind;
};

struct ClassLayout {
  std::string_view name;
  std::span<const MemberLayout> members;
};

constexpr MemberLayout kGameMembers[] = {{"difficulty", MemberKind::kString}};
constexpr MemberLayout kOptionsMembers[] = {
    {"singlePlayer", MemberKind::kBool},
    {"_3Grid", MemberKind::kBool},
    {"sound", MemberKind::kBool},
    {"firstPlayerName", MemberKind::kString},
    {"secondPlayerName", MemberKind::kString},
    {"privacyPolicy", MemberKind::kBool},
};
constexpr ClassLayout kGameClass{"GameSetting", kGameMembers};
constexpr ClassLayout kOptionsClass{"OptionsSetting", kOptionsMembers};
constexpr std::size_t kMostMembers = std::size(kOptionsMembers);

// ---------------------------------------------------------------------------------------
// Writing

// A member's value as the writer sees it: `flag` for a bool member, `text` (which points into
// the record) for a string member.
struct OutValue {
  bool flag = false;
  const std::optional<std::string>* text = nullptr;
};

class Writer {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }

  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }

  void String(std::string_view text) {
    std::size_t length = text.size();
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// `values` holds one entry per member of `layout`, in member order.
std::vector<std::uint8_t> EncodeRecord(const ClassLayout& layout,
                                       std::span<const OutValue> values) {
  Writer out;
  out.Byte(kSerializedStreamHeader);
  out.Int32(kRecordId);
  out.Int32(kNoHeaders);
  out.Int32(1);  // MajorVersion
  out.Int32(0);  // MinorVersion

  out.Byte(kBinaryLibrary);
  out.Int32(kLibraryId);
  out.String(kSettingsLibraryName);

  out.Byte(kClassWithMembersAndTypes);
  out.Int32(kRecordId);
  out.String(layout.name);
  out.Int32(static_cast<std::int32_t>(layout.members.size()));
  for (const MemberLayout& member : layout.members) out.String(member.name);
  for (const MemberLayout& member : layout.members)
    out.Byte(member.kind == MemberKind::kBool ? kPrimitiveType : kStringType);
  for (const MemberLayout& member : layout.members)
    if (member.kind == MemberKind::kBool) out.Byte(kBooleanPrimitive);
  out.Int32(kLibraryId);

  std::int32_t nextStringId = kFirstStringId;
  for (std::size_t index = 0; index < layout.members.size(); ++index) {
    const OutValue& value = values[index];
    if (layout.members[index].kind == MemberKind::kBool) {
      out.Byte(value.flag ? 1 : 0);
      continue;
    }
    const std::optional<std::string>& text = *value.text;
    if (!text) {
      out.Byte(kObjectNull);
      continue;
    }
    out.Byte(kBinaryObjectString);
    out.Int32(nextStringId++);
    out.String(*text);
  }

  out.Byte(kMessageEnd);
  return out.Take();
}

// ---------------------------------------------------------------------------------------
// Reading

// A piece of file text fit for an error message: cut short, control characters replaced.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  // Never cut inside a UTF-8 sequence (the text is checked before it is shown).
  const std::size_t cut =
      text.size() > kShown ? engine::utf8::CharacterStartAtOrBefore(text, kShown) : text.size();
  std::string shown = "\"";
  for (const char c : text.substr(0, cut))
    shown.push_back(static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F ? '?' : c);
  shown += cut < text.size() ? "\"..." : "\"";
  return shown;
}

// A member's value as the reader found it.
using InValue = std::variant<bool, std::optional<std::string>>;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

  Error At(std::size_t offset, const std::string& what) const {
    return Error{"at byte " + std::to_string(offset) + ": " + what};
  }

  Error EndsEarly(std::string_view what) const {
    return At(bytes_.size(), "the data ends before MessageEnd, in the " + std::string(what));
  }

  Status Byte(std::uint8_t& value, std::string_view what) {
    if (Remaining() < 1) return EndsEarly(what);
    value = bytes_[offset_++];
    return {};
  }

  Status Int32(std::int32_t& value, std::string_view what) {
    if (Remaining() < 4) return EndsEarly(what);
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(bytes_[offset_ + k]) << (8 * k);
    offset_ += 4;
    value = static_cast<std::int32_t>(bits);
    return {};
  }

  // A LengthPrefixedString that must be well-formed UTF-8.
  Status String(std::string& text, std::string_view what) {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int k = 0;; ++k) {
      if (k == kMaxLengthBytes)
        return At(start, "the length of the " + std::string(what) + " takes more than five bytes");
      std::uint8_t part = 0;
      if (Status failed = Byte(part, what); failed.Failed()) return failed;
      // The fifth byte carries bits 28 to 34; anything above bit 30 is too long a string.
      if (k == kMaxLengthBytes - 1 && (part & 0x7F) > (kMaxStringLength >> 28))
        return At(start, "the length of the " + std::string(what) + " is over 2^31-1 bytes");
      length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * k);
      if ((part & 0x80) == 0) break;
    }
    if (length > Remaining())
      return At(start, "the " + std::string(what) + " is " + std::to_string(length) +
                           " bytes long, but only " + std::to_string(Remaining()) +
                           " bytes remain (the data ends before MessageEnd)");
    // Only now, with the bytes known to be there, is anything allocated.
    text.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    const std::size_t bad = engine::utf8::FirstInvalid(text);
    if (bad != std::string_view::npos)
      return At(offset_ + bad, "the " + std::string(what) + " is not valid UTF-8");
    offset_ += length;
    return {};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// Everything a file names: the library, the record object and the strings. One id names one
// thing, whatever kind it is, so a string may not reuse the library's or the record's id.
class Identifiers {
 public:
  enum class Kind { kLibrary, kRecord, kString };

  // Whether `id` may name a new thing; the error says why not.
  Status Add(std::int32_t id, Kind kind, std::size_t stringIndex = 0) {
    if (id <= 0) return Error{"id " + std::to_string(id) + " is not positive"};
    if (Find(id)) return Error{"id " + std::to_string(id) + " is defined twice"};
    entries_[count_++] = {id, kind, stringIndex};
    return {};
  }

  struct Entry {
    std::int32_t id;
    Kind kind;
    std::size_t stringIndex;
  };

  const Entry* Find(std::int32_t id) const {
    const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto found =
        std::find_if(entries_.begin(), end, [&](const Entry& e) { return e.id == id; });
    return found == end ? nullptr : &*found;
  }

 private:
  // A library, a record object and at most one string per member.
  std::array<Entry, 2 + kMostMembers> entries_{};
  std::size_t count_ = 0;
};

Error UnexpectedRecord(const Reader& in, std::size_t offset, std::uint8_t type,
                       std::string_view expected) {
  return in.At(offset, "record type " + std::to_string(type) + " where " + std::string(expected) +
                           " belongs");
}

// The two records that define something before the values, with what the errors call them:
// the record, its place in the file, and its id.
struct DefiningRecord {
  std::uint8_t type;
  std::string_view what;
  std::string_view where;
  std::string_view idName;
  Identifiers::Kind kind;
};
constexpr DefiningRecord kLibraryRecord{kBinaryLibrary, "BinaryLibrary record",
                                        "the BinaryLibrary record", "LibraryId",
                                        Identifiers::Kind::kLibrary};
constexpr DefiningRecord kClassRecord{kClassWithMembersAndTypes, "class record",
                                      "the ClassWithMembersAndTypes record",
                                      "ObjectId of the class record", Identifiers::Kind::kRecord};

// Reads a whole settings file of class `layout`, part by part in the order of the file: the
// stream header, the library, the class record with its members, the values and MessageEnd.
// Each part checks what it reads against the class and against what came before it.
class RecordDecoder {
 public:
  using Values = std::array<InValue, kMostMembers>;

  RecordDecoder(std::span<const std::uint8_t> bytes, const ClassLayout& layout)
      : in_(bytes), layout_(layout) {}

  // The values come in member order.
  Status Decode(Values& values) {
    std::int32_t rootId = 0;
    if (Status failed = StreamHeader(rootId); failed.Failed()) return failed;
    if (Status failed = Library(); failed.Failed()) return failed;
    if (Status failed = ClassRecord(rootId); failed.Failed()) return failed;
    if (Status failed = Members(); failed.Failed()) return failed;
    for (std::size_t index = 0; index < layout_.members.size(); ++index)
      if (Status failed = Value(index, values); failed.Failed()) return failed;
    return MessageEnd();
  }

 private:
  using Kind = Identifiers::Kind;

  Status StreamHeader(std::int32_t& rootId) {
    std::uint8_t type = 0;
    if (Status failed = in_.Byte(type, "serialization header"); failed.Failed()) return failed;
    if (type != kSerializedStreamHeader)
      return in_.At(0, "the first record is of type " + std::to_string(type) +
                           ", not the serialization header");
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (Status failed = in_.Int32(rootId, "serialization header"); failed.Failed()) return failed;
    if (Status failed = in_.Int32(headerId, "serialization header"); failed.Failed()) return failed;
    if (Status failed = in_.Int32(major, "serialization header"); failed.Failed()) return failed;
    if (Status failed = in_.Int32(minor, "serialization header"); failed.Failed()) return failed;
    if (major != 1 || minor != 0)
      return in_.At(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                           " is not 1.0");
    if (headerId != kNoHeaders)
      return in_.At(5, "HeaderId " + std::to_string(headerId) +
                           " announces header records, which a settings file does not have");
    return {};
  }

  Status Library() {
    std::int32_t libraryId = 0;
    if (Status failed = RecordStart(kLibraryRecord, libraryId); failed.Failed()) return failed;
    std::string name;
    return in_.String(name, "library name");
  }

  // The class record, which must be the record object the header names, of this class.
  Status ClassRecord(std::int32_t rootId) {
    std::int32_t classId = 0;
    if (Status failed = RecordStart(kClassRecord, classId); failed.Failed()) return failed;
    if (rootId != classId)
      return in_.At(1, "RootId " + std::to_string(rootId) + " does not name the class record (" +
                           std::to_string(classId) + ")");
    const std::size_t offset = in_.Offset();
    std::string name;
    if (Status failed = in_.String(name, "class name"); failed.Failed()) return failed;
    if (name != layout_.name)
      return in_.At(offset,
                    "the record is of class " + Quoted(name) + ", not " + Quoted(layout_.name));
    return {};
  }

  // The members must be exactly the class's, in its order and of its types: a file with a
  // member missing or a member the class does not declare is rejected rather than guessed
  // at, so what is read is always a record this game wrote or could have written.
  Status Members() {
    std::int32_t memberCount = 0;
    std::size_t offset = in_.Offset();
    if (Status failed = in_.Int32(memberCount, "class record"); failed.Failed()) return failed;
    if (memberCount < 0)
      return in_.At(offset, "the member count " + std::to_string(memberCount) + " is negative");
    if (static_cast<std::size_t>(memberCount) != layout_.members.size())
      return in_.At(offset, "the class record declares " + std::to_string(memberCount) +
                                " members; " + std::string(layout_.name) + " has " +
                                std::to_string(layout_.members.size()));
    for (const MemberLayout& member : layout_.members) {
      offset = in_.Offset();
      std::string name;
      if (Status failed = in_.String(name, "member name"); failed.Failed()) return failed;
      if (name != member.name)
        return in_.At(offset,
                      "member " + Quoted(name) + " where " + Quoted(member.name) + " belongs");
    }
    std::uint8_t type = 0;
    for (const MemberLayout& member : layout_.members) {
      offset = in_.Offset();
      if (Status failed = in_.Byte(type, "member types"); failed.Failed()) return failed;
      const std::uint8_t expected = member.kind == MemberKind::kBool ? kPrimitiveType : kStringType;
      if (type != expected)
        return in_.At(offset, "member " + Quoted(member.name) + " has binary type " +
                                  std::to_string(type) + ", not " + std::to_string(expected));
    }
    for (const MemberLayout& member : layout_.members) {
      if (member.kind != MemberKind::kBool) continue;
      offset = in_.Offset();
      if (Status failed = in_.Byte(type, "member types"); failed.Failed()) return failed;
      if (type != kBooleanPrimitive)
        return in_.At(offset, "member " + Quoted(member.name) + " has primitive type " +
                                  std::to_string(type) + ", not 1 (Boolean)");
    }
    std::int32_t classLibraryId = 0;
    offset = in_.Offset();
    if (Status failed = in_.Int32(classLibraryId, "class record"); failed.Failed()) return failed;
    const Identifiers::Entry* library = ids_.Find(classLibraryId);
    if (library == nullptr || library->kind != Kind::kLibrary)
      return in_.At(offset, "the class record names library " + std::to_string(classLibraryId) +
                                ", which is never defined");
    return {};
  }

  // The value of member `index`: a bool; or a string, given in place, as null, or as a
  // reference to a string given before it.
  Status Value(std::size_t index, Values& values) {
    const MemberLayout& member = layout_.members[index];
    const std::string what = "value of member " + Quoted(member.name);
    const std::size_t offset = in_.Offset();
    std::uint8_t type = 0;
    if (Status failed = in_.Byte(type, what); failed.Failed()) return failed;
    if (member.kind == MemberKind::kBool) {
      if (type > 1)
        return in_.At(offset, "member " + Quoted(member.name) + " holds " + std::to_string(type) +
                                  "; a bool is 0 or 1");
      values[index] = type == 1;
      return {};
    }
    if (type == kObjectNull) {
      values[index] = std::optional<std::string>();
    } else if (type == kBinaryObjectString) {
      std::int32_t stringId = 0;
      const std::size_t idOffset = in_.Offset();
      if (Status failed = in_.Int32(stringId, what); failed.Failed()) return failed;
      if (Status failed = ids_.Add(stringId, Kind::kString, index); failed.Failed())
        return in_.At(idOffset, "ObjectId of the string of " + Quoted(member.name) + ": " +
                                    failed.GetError().message);
      std::string text;
      if (Status failed = in_.String(text, what); failed.Failed()) return failed;
      values[index] = std::optional<std::string>(std::move(text));
    } else if (type == kMemberReference) {
      std::int32_t idRef = 0;
      const std::size_t idOffset = in_.Offset();
      if (Status failed = in_.Int32(idRef, what); failed.Failed()) return failed;
      const Identifiers::Entry* target = ids_.Find(idRef);
      if (target == nullptr)
        return in_.At(idOffset, "member " + Quoted(member.name) + " refers to object " +
                                    std::to_string(idRef) + ", which is not defined before it");
      if (target->kind != Kind::kString)
        return in_.At(idOffset, "member " + Quoted(member.name) + " refers to object " +
                                    std::to_string(idRef) + ", which is not a string");
      values[index] = std::get<std::optional<std::string>>(values[target->stringIndex]);
    } else {
      return UnexpectedRecord(in_, offset, type, "the " + what);
    }
    return {};
  }

  // The start of a record that defines something: its type, which must be the record's, and
  // the id of what it defines, which must be new.
  Status RecordStart(const DefiningRecord& record, std::int32_t& id) {
    std::size_t offset = in_.Offset();
    std::uint8_t type = 0;
    if (Status failed = in_.Byte(type, record.what); failed.Failed()) return failed;
    if (type != record.type) return UnexpectedRecord(in_, offset, type, record.where);
    offset = in_.Offset();
    if (Status failed = in_.Int32(id, record.what); failed.Failed()) return failed;
    if (Status failed = ids_.Add(id, record.kind); failed.Failed())
      return in_.At(offset, std::string(record.idName) + ": " + failed.GetError().message);
    return {};
  }

  Status MessageEnd() {
    const std::size_t offset = in_.Offset();
    std::uint8_t type = 0;
    if (Status failed = in_.Byte(type, "MessageEnd record"); failed.Failed()) return failed;
    if (type != kMessageEnd) return UnexpectedRecord(in_, offset, type, "MessageEnd");
    if (in_.Remaining() != 0)
      return in_.At(in_.Offset(), std::to_string(in_.Remaining()) + " bytes follow MessageEnd");
    return {};
  }

  Reader in_;
  Identifiers ids_;
  const ClassLayout& layout_;
};

Error InRecord(const ClassLayout& layout, const Error& error) {
  return Error{"not a valid " + std::string(layout.name) + " file: " + error.message};
}

}  // namespace

std::vector<std::uint8_t> Encode(const GameSetting& setting) {
  const OutValue values[] = {{.text = &setting.difficulty}};
  return EncodeRecord(kGameClass, values);
}

std::vector<std::uint8_t> Encode(const OptionsSetting& setting) {
  const OutValue values[] = {{.flag = setting.singlePlayer},
                             {.flag = setting._3Grid},
                             {.flag = setting.sound},
                             {.text = &setting.firstPlayerName},
                             {.text = &setting.secondPlayerName},
                             {.flag = setting.privacyPolicy}};
  return EncodeRecord(kOptionsClass, values);
}

Expected<GameSetting> DecodeGameSetting(std::span<const std::uint8_t> bytes) {
  RecordDecoder::Values values;
  if (Status failed = RecordDecoder(bytes, kGameClass).Decode(values); failed.Failed())
    return InRecord(kGameClass, failed.GetError());
  GameSetting setting;
  setting.difficulty = std::move(std::get<std::optional<std::string>>(values[0]));
  return setting;
}

Expected<OptionsSetting> DecodeOptionsSetting(std::span<const std::uint8_t> bytes) {
  RecordDecoder::Values values;
  if (Status failed = RecordDecoder(bytes, kOptionsClass).Decode(values); failed.Failed())
    return InRecord(kOptionsClass, failed.GetError());
  OptionsSetting setting;
  setting.singlePlayer = std::get<bool>(values[0]);
  setting._3Grid = std::get<bool>(values[1]);
  setting.sound = std::get<bool>(values[2]);
  setting.firstPlayerName = std::move(std::get<std::optional<std::string>>(values[3]));
  setting.secondPlayerName = std::move(std::get<std::optional<std::string>>(values[4]));
  setting.privacyPolicy = std::get<bool>(values[5]);
  return setting;
}

}  // namespace state
