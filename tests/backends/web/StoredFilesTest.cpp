// The browser's files: the settings in a key-value store, byte for byte the same records as
// on a disk, and the game's handling of damaged and full storage unchanged.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "backends/web/StoredFiles.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/TestPlayer.h"

namespace {

using backends::web::DecodeBase64;
using backends::web::EncodeBase64;
using backends::web::KeyValueStore;
using backends::web::StoredFiles;
using engine::Error;
using engine::Expected;
using engine::Status;
using testing_support::SeenNotice;
using testing_support::TestPlayer;

// A store in memory with room for so many bytes of keys and values, as a browser's storage
// has; it notes how full it is after each Put.
class MemoryStore final : public KeyValueStore {
 public:
  Expected<std::optional<std::string>> Get(const std::string& key) override {
    const auto found = values.find(key);
    if (found == values.end()) return std::optional<std::string>();
    return std::optional(found->second);
  }
  Status Put(const std::string& key, const std::string& value) override {
    const auto found = values.find(key);
    const std::size_t replaced = found == values.end() ? 0 : key.size() + found->second.size();
    if (Used() - replaced + key.size() + value.size() > room)
      return Error{"the browser's storage for this page is full"};
    values[key] = value;
    usage.push_back(Used());
    return {};
  }
  Status Remove(const std::string& key) override {
    values.erase(key);
    return {};
  }
  Expected<std::vector<std::string>> Keys() override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
  }

  std::size_t Used() const {
    std::size_t used = 0;
    for (const auto& [key, value] : values) used += key.size() + value.size();
    return used;
  }

  std::map<std::string, std::string> values;
  std::size_t room = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> usage;  // the bytes used after each Put that succeeded
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64, RoundTripsEveryLengthOfAGroup) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\x00\xfe", 3), "/wD+"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(Bytes(bytes)), text);
    EXPECT_EQ(DecodeBase64(text), Bytes(bytes)) << text;
  }
}

TEST(Base64, RefusesWhatIsNotBase64) {
  for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v!", "Zg==Zm8=", "Zm=v", "Zm9v\n", "é"})
    EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
}

TEST(StoredFiles, ASavedSettingIsTheSameRecordBytesInBase64) {
  MemoryStore store;
  StoredFiles files(store, "tab");
  const state::OptionsSetting options = SeenNotice(false, true, true, "Zoë", "Renée");
  ASSERT_TRUE(state::SaveSetting(files, "tickrow", options).Succeeded());
  EXPECT_EQ(store.values.size(), 1u) << "no temporary value is left behind";
  EXPECT_EQ(store.values.at("tickrow/Options.txt"), EncodeBase64(state::Encode(options)));
  const auto loaded = state::LoadOptionsSetting(files, "tickrow");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, options);
}

TEST(StoredFiles, FullStorageIsReportedAndKeepsTheOldSettings) {
  MemoryStore store;
  StoredFiles files(store, "tab");
  ASSERT_TRUE(state::SaveSetting(files, "tickrow", state::GameSetting{"EasyButton"}).Succeeded());
  const std::map<std::string, std::string> before = store.values;
  store.room = store.Used();
  const Status failed = state::SaveSetting(files, "tickrow", state::GameSetting{"HardButton"});
  ASSERT_TRUE(failed.Failed());
  EXPECT_NE(failed.GetError().message.find("full"), std::string::npos) << failed.GetError().message;
  EXPECT_EQ(store.values, before);
}

// The storage fills up in the middle of a save: the empty temporary value fits, but its
// contents do not, or they do but the settings' new value beside them does not. The save
// reports full storage, and no temporary value is left beside the old settings.
TEST(StoredFiles, StorageThatFillsUpDuringASaveKeepsTheOldSettingsAlone) {
  const state::OptionsSetting old = SeenNotice(true, true, true, "Ann", "Bo");
  const state::OptionsSetting longer =
      SeenNotice(true, true, true, "Annabel Lee Marchetti", "Bartholomew Okonkwo-Smith");
  // How full the store gets at each step of the save, where there is room for all of it: the
  // empty temporary value, its contents, the new settings beside it.
  MemoryStore roomy;
  StoredFiles measured(roomy, "tab");
  ASSERT_TRUE(state::SaveSetting(measured, "tickrow", old).Succeeded());
  roomy.usage.clear();
  ASSERT_TRUE(state::SaveSetting(measured, "tickrow", longer).Succeeded());
  ASSERT_EQ(roomy.usage.size(), 3u);
  for (const std::size_t failing : {1u, 2u}) {
    SCOPED_TRACE(failing == 1 ? "the contents do not fit" : "the new settings do not fit");
    MemoryStore store;
    StoredFiles files(store, "tab");
    ASSERT_TRUE(state::SaveSetting(files, "tickrow", old).Succeeded());
    const std::map<std::string, std::string> before = store.values;
    store.room = roomy.usage[failing] - 1;
    const Status failed = state::SaveSetting(files, "tickrow", longer);
    ASSERT_TRUE(failed.Failed());
    EXPECT_NE(failed.GetError().message.find("full"), std::string::npos)
        << failed.GetError().message;
    EXPECT_EQ(store.values, before);
  }
}

TEST(StoredFiles, AFileBeingWrittenReachesTheStoreWholeWhenFlushed) {
  MemoryStore store;
  StoredFiles files(store, "tab");
  auto made = files.CreateUnique("tickrow/x.", ".tmp");
  ASSERT_TRUE(made);
  engine::File& file = *made->file;
  ASSERT_TRUE(file.Write(Bytes("ab")).Succeeded());
  ASSERT_TRUE(file.Write(Bytes("c")).Succeeded());
  EXPECT_EQ(store.values.at(made->path), "") << "made at once, written only when complete";
  ASSERT_TRUE(file.Flush().Succeeded());
  EXPECT_EQ(store.values.at(made->path), "YWJj");
  ASSERT_TRUE(file.Close().Succeeded());
  EXPECT_TRUE(file.Write(Bytes("d")).Failed()) << "a closed file takes no more";
  EXPECT_EQ(store.values.at(made->path), "YWJj");
}

TEST(StoredFiles, TwoTabsAreNeverHandedTheSameNewFile) {
  MemoryStore store;
  StoredFiles first(store, "1");
  StoredFiles second(store, "2");
  std::set<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    for (StoredFiles* tab : {&first, &second}) {
      auto made = tab->CreateUnique("tickrow/Options.txt.", ".tmp");
      ASSERT_TRUE(made);
      EXPECT_TRUE(paths.insert(made->path).second) << made->path;
    }
  }
  const auto listed = first.List("tickrow");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->size(), 6u);
}

// What a tab's new files are named, and nothing else, is what a load tidies away as what an
// unfinished save left.
TEST(StoredFiles, TheNamesOfNewFilesAreToldFromEverythingElse) {
  MemoryStore store;
  StoredFiles files(store, "0a1b2c3d4e5f6789");
  auto made = files.CreateUnique("tickrow/Options.txt.", ".tmp");
  ASSERT_TRUE(made);
  const std::string_view path = made->path;
  EXPECT_TRUE(files.IsUniquePart(path.substr(20, path.size() - 24))) << path;
  for (const char* part : {"other-7", "1-0", "ABCdef-12"}) EXPECT_TRUE(files.IsUniquePart(part));
  for (const char* part : {"my backup", "2026-12-01", "tab-", "-1", "tab-1a", "a b-1", ""})
    EXPECT_FALSE(files.IsUniquePart(part)) << part;
}

// A stored value that is not base64, or base64 of no settings record, is a damaged file: the
// game says so, goes on with what it has, and its next save puts a good one in its place.
TEST(StoredFiles, ADamagedStoredValueIsHandledAsADamagedFile) {
  for (const char* damaged : {"not base64 at all", "f39ub3QgYSBzZXR0aW5ncyBmaWxlAQID"}) {
    SCOPED_TRACE(damaged);
    MemoryStore store;
    StoredFiles files(store, "tab");
    TestPlayer app(&files);
    const std::string key = app.Folder() + "/Options.txt";
    store.values[key] = damaged;
    app.PlayIntro();
    EXPECT_TRUE(app.Reported("Options.txt"));
    app.game().Press("PrivacyCloseButton");
    app.game().Press("StartOptionsButton");
    app.game().Press("OptionsBackButton");  // saves the options
    const auto repaired = state::LoadOptionsSetting(files, app.Folder());
    ASSERT_TRUE(repaired) << repaired.GetError().message;
    ASSERT_TRUE(repaired->has_value());
    EXPECT_TRUE((*repaired)->privacyPolicy);
  }
}

// A tab closed in the middle of a save leaves at most a temporary value; the next load drops
// it and reads the settings saved before, whole.
TEST(StoredFiles, AnUnfinishedSaveOfAnotherTabLeavesTheSettingsWhole) {
  MemoryStore store;
  StoredFiles files(store, "tab");
  const state::OptionsSetting kept = SeenNotice(true, true, false, "Ann");
  ASSERT_TRUE(state::SaveSetting(files, "tickrow", kept).Succeeded());
  store.values["tickrow/Options.txt.other-7.tmp"] = EncodeBase64(Bytes("half a rec"));
  const auto loaded = state::LoadOptionsSetting(files, "tickrow");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, kept);
  EXPECT_EQ(store.values.count("tickrow/Options.txt.other-7.tmp"), 0u);
}

}  // namespace
