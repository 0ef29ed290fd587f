#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "state/SettingsRecords.h"

namespace state {

// The settings files hold one record each in the MS-NRBF object stream format: the stream
// header, one BinaryLibrary, one ClassWithMembersAndTypes describing the record, the member
// values and MessageEnd, nothing else.

// The library name every file written here carries; the reader accepts any.
inline constexpr std::string_view kSettingsLibraryName = "Tickrow";

// The file's bytes. The writer numbers the record object 1, the library 2 and the strings 3
// and 4 in the order they are written, and writes a member without a string as ObjectNull.
// Strings go out as they are, so they must be UTF-8 for the reader to take them back
// (SaveSetting checks that before it touches the disk).
std::vector<std::uint8_t> Encode(const GameSetting& setting);
std::vector<std::uint8_t> Encode(const OptionsSetting& setting);

// The record held in `bytes`, or why they are not a settings file of that class. The reader
// takes every identifier from the file, accepts a BinaryObjectString, a MemberReference to an
// earlier one or ObjectNull for a string member, and rejects everything else; a file that is
// rejected yields no record at all.
engine::Expected<GameSetting> DecodeGameSetting(std::span<const std::uint8_t> bytes);
engine::Expected<OptionsSetting> DecodeOptionsSetting(std::span<const std::uint8_t> bytes);

}  // namespace state
