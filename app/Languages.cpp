#include "app/Languages.h"

#include <algorithm>
#include <fstream>

#include "engine/Report.h"

namespace app {

const std::vector<std::string>& ShippedLanguages() {
  // Split by hand: a string stream would bring the whole streams library into the browser's
  // download, for a list of a dozen words.
  static const std::vector<std::string> languages = [] {
    std::vector<std::string> codes;
    std::string_view list = TICKROW_LANGUAGES;
    while (!list.empty()) {
      const std::size_t end = std::min(list.find(' '), list.size());
      if (end > 0) codes.emplace_back(list.substr(0, end));
      list.remove_prefix(std::min(end + 1, list.size()));
    }
    return codes;
  }();
  return languages;
}

std::optional<std::string> LanguageNamed(std::string_view asked) {
  const std::string code = engine::ChooseLanguage({std::string(asked)}, ShippedLanguages());
  if (code != "en") return code;
  // Only English itself, in any of its countries, is English; anything else is unknown.
  if (asked == "en" || asked.starts_with("en_") || asked.starts_with("en-")) return code;
  return std::nullopt;
}

std::string PlayersLanguage(const std::optional<std::string>& asked,
                            const std::vector<std::string>& preferred) {
  if (asked) {
    if (std::optional<std::string> named = LanguageNamed(*asked)) return *named;
  }
  return engine::ChooseLanguage(preferred, ShippedLanguages());
}

engine::Language LanguageFrom(const std::string& code,
                              const engine::Expected<std::string>& catalogue) {
  if (code == "en") return {};
  if (!catalogue) {
    engine::Report("the " + code + " texts are missing (" + catalogue.GetError().message +
                   "); the game is in English");
    return {};
  }
  engine::Expected<engine::Catalogue> read = engine::Catalogue::Read(*catalogue);
  if (!read) {
    engine::Report("the " + code + " texts cannot be read (" + read.GetError().message +
                   "); the game is in English");
    return {};
  }
  return {code, std::move(*read)};
}

engine::Language LoadLanguage(const std::string& code, const std::string& folder) {
  if (code == "en") return {};
  // Far more than a catalogue of the game's few texts holds: anything larger is not one.
  constexpr std::streamsize kLargest = 1 << 20;
  const std::string path = folder + "/" + code + ".mo";
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return LanguageFrom(code, engine::Error{"there is no " + path});
  std::string bytes(static_cast<std::size_t>(kLargest) + 1, '\0');
  file.read(bytes.data(), kLargest + 1);
  if (file.bad()) return LanguageFrom(code, engine::Error{path + " cannot be read"});
  if (file.gcount() > kLargest) return LanguageFrom(code, engine::Error{path + " is too large"});
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return LanguageFrom(code, std::move(bytes));
}

}  // namespace app
