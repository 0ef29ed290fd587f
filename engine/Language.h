#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "engine/PluralRule.h"

namespace engine {

// One language's texts, read from a catalogue compiled by GNU gettext's msgfmt (a .mo file):
// each text the game writes, the translation a player of the language reads in its place,
// and the plural rule of the header. A text with a context is found by the context, the
// character 4 and the text, as msgfmt writes it; a text with a plural by its singular alone.
// Every offset is checked against the file's size, so a damaged or cut-off file is an error
// and never read out of bounds. The catalogue keeps the file's bytes and where each text
// lies in them, and looks a text up by going through them: the game has a hundred or so, a
// screen looks up a few dozen when it is made, and the browser downloads no more code for it.
class Catalogue {
 public:
  static Expected<Catalogue> Read(std::string_view bytes);

  // The translation of `key`, or nothing where the catalogue has none (or an empty one).
  std::optional<std::string_view> Find(std::string_view key) const;
  const PluralRule& Plurals() const { return plurals_; }
  std::size_t Size() const { return texts_.size(); }

 private:
  // Where a text and its translation lie in the bytes.
  struct Text {
    std::uint32_t key, keyLength, translation, translationLength;
  };

  std::string bytes_;
  std::vector<Text> texts_;
  PluralRule plurals_;
};

// The language the player reads the game in: the texts of its catalogue, or the game's own
// English ones where it has none. Every text a screen shows goes through Tr or TrCount once,
// where the screen names it (or, written in a table, is marked there by TrLater); the
// extraction step finds them by these names (tools/catalogues.sh), so they are the only ones
// to call with a text of the game. The empty text stays empty.
class Language {
 public:
  // English: every text as the game writes it.
  Language() = default;
  Language(std::string code, Catalogue catalogue);

  // "en" for English, otherwise the catalogue's code ("de", "pt_BR").
  const std::string& Code() const { return code_; }
  // Whether the language is written from right to left (Arabic, Hebrew, Persian, Urdu).
  bool RightToLeft() const;

  std::string Tr(std::string_view text) const;
  // A text whose words alone do not say where it stands ("ON" of the sound switch).
  std::string Tr(std::string_view context, std::string_view text) const;
  // A count shown in words: the form of the language's plural rule for `n`, every "%d" in
  // it written as n.
  std::string TrCount(std::string_view singular, std::string_view plural, std::uint64_t n) const;

 private:
  std::string code_ = "en";
  std::optional<Catalogue> catalogue_;
};

// `pattern` with each "%s" in it written as `value`: a translated sentence puts a name or a word
// where its language places it ("%s Won !", "¡Gana %s!").
std::string Filled(std::string_view pattern, std::string_view value);

// `pattern` with each "%N$s" or "%N$d" in it written as the N-th of `values`, counted from 1:
// a sentence of several puts each where its language places it ("%1$s puts a tick in row %2$d,
// column %3$d"). A mark that names none of them is written as it stands.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values);

// Marks a text of a table for the extraction step, as it is; whoever shows it translates it
// there with Language::Tr.
constexpr const char* TrLater(const char* text) {
  return text;
}

// The code of the shipped language that fits the first of the player's `wanted` languages
// that any shipped one fits, or "en" where none does. A wanted language may be written as a
// locale ("pt_BR.UTF-8", "de_DE@euro") or a browser's tag ("pt-BR", "zh-Hans-CN"): the
// shipped one with its language and country comes first, then the language alone, then the
// language in another country (a Portuguese player reads the Brazilian texts rather than
// English). Chinese goes by its script: the simplified texts fit mainland China and
// Singapore, never Taiwan, Hong Kong or Macau. English wanted before any shipped language,
// and the locales "C" and "POSIX", mean English.
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& shipped);

// The languages a desktop's locale asks for, in the order GNU gettext looks at them: the
// locale of messages is the first set of LC_ALL, LC_MESSAGES and LANG; where it is "C" or
// "POSIX" (or nothing is set) the game is in English and LANGUAGE is ignored, as gettext
// does; otherwise the colon-separated list in LANGUAGE comes first, then that locale.
// `variable` reads an environment variable, null where it is not set.
std::vector<std::string> LocaleLanguages(const std::function<const char*(const char*)>& variable);

}  // namespace engine
