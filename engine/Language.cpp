#include "engine/Language.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// A .mo file's first word, as a little-endian and a big-endian machine wrote it.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
// Between a context and its text, in a key.
constexpr char kContextEnd = '\4';

std::uint32_t Swapped(std::uint32_t word) {
  return (word >> 24) | ((word >> 8) & 0xff00) | ((word << 8) & 0xff0000) | (word << 24);
}

// The catalogue's bytes, read as words in the byte order it was written in.
class MoBytes {
 public:
  explicit MoBytes(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Word(std::uint64_t at) const {
    if (at + 4 > bytes_.size()) return std::nullopt;
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
      word = (word << 8) | static_cast<unsigned char>(bytes_[at + static_cast<std::size_t>(i)]);
    return swapped_ ? Swapped(word) : word;
  }
  void SetSwapped(bool swapped) { swapped_ = swapped; }

  // The string that entry `i` of the table at `table` describes (its length, then its
  // offset), or nothing where it, or the NUL that ends it, lies outside the file.
  std::optional<std::string_view> String(std::uint32_t table, std::uint32_t i) const {
    const std::uint64_t entry = table + std::uint64_t{i} * 8;
    const std::optional<std::uint32_t> length = Word(entry);
    const std::optional<std::uint32_t> offset = Word(entry + 4);
    if (!length || !offset || std::uint64_t{*offset} + *length >= bytes_.size())
      return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

// The value of a header's field ("Plural-Forms"), up to the end of its line.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view field) {
  for (std::size_t start = 0; start < header.size();) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    if (line.size() > field.size() && line.substr(0, field.size()) == field &&
        line[field.size()] == ':')
      return line.substr(field.size() + 1);
    start = end + 1;
  }
  return std::nullopt;
}

// The `form`-th of the NUL-separated forms of a plural's translation, the last one there is
// where it has fewer.
std::string_view PluralForm(std::string_view forms, std::uint32_t form) {
  for (; form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) break;
    forms.remove_prefix(end + 1);
  }
  return forms.substr(0, forms.find('\0'));
}

std::string WithCount(std::string_view pattern, std::uint64_t n) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.substr(i, 2) == "%d") {
      text += std::to_string(n);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// A locale or a browser's tag in its parts: "pt-BR" and "pt_BR.UTF-8" are language "pt" and
// country "BR", "zh-Hans-CN" has the script "Hans" too.
struct Tag {
  std::string language, script, country;
};

// `text` in ASCII capitals (`upper`) or small letters, its first letter a capital where
// `title` says so.
std::string Cased(std::string_view text, bool upper, bool title = false) {
  std::string cased(text);
  for (char& c : cased) {
    const bool capital = upper || (title && &c == cased.data());
    if (capital && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!capital && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return cased;
}

Tag ReadTag(std::string_view text) {
  text = text.substr(0, text.find_first_of(".@"));
  std::size_t end = std::min(text.find_first_of("_-"), text.size());
  Tag tag{Cased(text.substr(0, end), false), "", ""};
  while (end < text.size()) {
    text.remove_prefix(end + 1);
    end = std::min(text.find_first_of("_-"), text.size());
    const std::string_view part = text.substr(0, end);
    if (part.size() == 4 && tag.script.empty() && tag.country.empty()) {
      tag.script = Cased(part, false, true);
    } else if ((part.size() == 2 || part.size() == 3) && tag.country.empty()) {
      tag.country = Cased(part, true);
    }
  }
  return tag;
}

// Whether a Chinese tag is written in the traditional script, which the simplified texts do
// not serve.
bool Traditional(const Tag& tag) {
  if (!tag.script.empty()) return tag.script == "Hant";
  return tag.country == "TW" || tag.country == "HK" || tag.country == "MO";
}

bool English(const Tag& tag) {
  return tag.language == "en" || tag.language == "c" || tag.language == "posix";
}

}  // namespace

Expected<Catalogue> Catalogue::Read(std::string_view bytes) {
  MoBytes mo(bytes);
  const std::optional<std::uint32_t> magic = mo.Word(0);
  if (!magic || (*magic != kMagic && *magic != kMagicSwapped))
    return Error{"it is no compiled catalogue (.mo)"};
  mo.SetSwapped(*magic == kMagicSwapped);
  const std::optional<std::uint32_t> revision = mo.Word(4);
  const std::optional<std::uint32_t> count = mo.Word(8);
  const std::optional<std::uint32_t> originals = mo.Word(12);
  const std::optional<std::uint32_t> translations = mo.Word(16);
  if (!revision || !count || !originals || !translations)
    return Error{"the catalogue is cut off in its header"};
  if ((*revision >> 16) > 1) return Error{"the catalogue is of a later format than revision 1"};

  Catalogue catalogue;
  catalogue.bytes_ = bytes;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::optional<std::string_view> original = mo.String(*originals, i);
    const std::optional<std::string_view> translation = mo.String(*translations, i);
    if (!original || !translation)
      return Error{"text " + std::to_string(i) + " of the catalogue lies outside the file"};
    if (original->empty()) {
      if (const auto forms = HeaderField(*translation, "Plural-Forms")) {
        Expected<PluralRule> rule = PluralRule::Parse(*forms);
        if (!rule) return rule.GetError();
        catalogue.plurals_ = std::move(*rule);
      }
      continue;
    }
    // A plural is found by its singular; its translation keeps every form. Offsets and sizes
    // within the file fit its own words.
    const auto at = [&](std::string_view text) {
      return static_cast<std::uint32_t>(text.data() - bytes.data());
    };
    const std::size_t singular = std::min(original->find('\0'), original->size());
    if (!translation->empty())
      catalogue.texts_.push_back({at(*original), static_cast<std::uint32_t>(singular),
                                  at(*translation),
                                  static_cast<std::uint32_t>(translation->size())});
  }
  return catalogue;
}

std::optional<std::string_view> Catalogue::Find(std::string_view key) const {
  const std::string_view bytes = bytes_;
  // The first of a text given twice, as msgfmt never writes.
  for (const Text& text : texts_)
    if (bytes.substr(text.key, text.keyLength) == key)
      return bytes.substr(text.translation, text.translationLength);
  return std::nullopt;
}

Language::Language(std::string code, Catalogue catalogue)
    : code_(std::move(code)), catalogue_(std::move(catalogue)) {}

bool Language::RightToLeft() const {
  const std::string language = ReadTag(code_).language;
  for (const char* written : {"ar", "he", "fa", "ur", "ps", "yi", "dv", "ckb", "sd", "ug"})
    if (language == written) return true;
  return false;
}

std::string Language::Tr(std::string_view text) const {
  // An empty key could find a plural with an empty singular.
  const std::optional<std::string_view> translation =
      catalogue_ && !text.empty() ? catalogue_->Find(text) : std::nullopt;
  return std::string(translation.value_or(text));
}

std::string Language::Tr(std::string_view context, std::string_view text) const {
  if (!catalogue_) return std::string(text);
  std::string key(context);
  key += kContextEnd;
  key += text;
  return std::string(catalogue_->Find(key).value_or(text));
}

std::string Language::TrCount(std::string_view singular, std::string_view plural,
                              std::uint64_t n) const {
  const std::optional<std::string_view> forms =
      catalogue_ ? catalogue_->Find(singular) : std::nullopt;
  if (!forms) return WithCount(n == 1 ? singular : plural, n);
  return WithCount(PluralForm(*forms, catalogue_->Plurals().FormOf(n)), n);
}

std::string Filled(std::string_view pattern, std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.substr(i, 2) == "%s") {
      text += value;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::string_view mark = pattern.substr(i, 4);
    const bool numbered = mark.size() == 4 && mark[0] == '%' && mark[1] >= '1' && mark[1] <= '9' &&
                          mark[2] == '$' && (mark[3] == 's' || mark[3] == 'd');
    const auto n = numbered ? static_cast<std::size_t>(mark[1] - '0') : 0;
    if (numbered && n <= values.size()) {
      text += values.begin()[n - 1];
      i += 3;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& shipped) {
  for (const std::string& text : wanted) {
    const Tag want = ReadTag(text);
    if (want.language.empty()) continue;
    if (English(want)) return "en";
    if (want.language == "zh" && Traditional(want)) continue;
    // Of the shipped ones in the language, the first with its country, or else the first of
    // no country, or else the first.
    const std::string* best = nullptr;
    int bestFit = 3;
    for (const std::string& code : shipped) {
      const Tag tag = ReadTag(code);
      if (tag.language != want.language) continue;
      const int fit = tag.country == want.country ? 0 : tag.country.empty() ? 1 : 2;
      if (fit < bestFit) {
        best = &code;
        bestFit = fit;
      }
    }
    if (best) return *best;
  }
  return "en";
}

std::vector<std::string> LocaleLanguages(const std::function<const char*(const char*)>& variable) {
  const auto set = [&](const char* name) -> std::string_view {
    const char* value = variable(name);
    return value ? value : "";
  };
  std::string_view locale = set("LC_ALL");
  if (locale.empty()) locale = set("LC_MESSAGES");
  if (locale.empty()) locale = set("LANG");
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.")
    return {};
  std::vector<std::string> languages;
  std::string_view list = set("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = std::min(list.find(':'), list.size());
    if (colon > 0) languages.emplace_back(list.substr(0, colon));
    list.remove_prefix(std::min(colon + 1, list.size()));
  }
  languages.emplace_back(locale);
  return languages;
}

}  // namespace engine
