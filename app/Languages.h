#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "engine/Language.h"

namespace app {

// The languages the game is translated into, by the codes of their catalogues, as po/LINGUAS
// lists them ("ar", "pt_BR", ...). English, the game's own, is not among them.
const std::vector<std::string>& ShippedLanguages();

// The language a player asked for by name (`--language de`, `?lang=pt-BR`): "en" for English,
// the shipped language it names, or nothing where the game has no such language.
std::optional<std::string> LanguageNamed(std::string_view asked);

// The language the player reads the game in: the one asked for by name where there is one
// (nothing otherwise), else the first of the player's own languages (`preferred`, the
// desktop's locale or the browser's list) that the game has, else English.
std::string PlayersLanguage(const std::optional<std::string>& asked,
                            const std::vector<std::string>& preferred);

// The language `code` with the texts of its compiled catalogue, given its bytes; where they
// could not be had or read, the game is in English and says why in a report.
engine::Language LanguageFrom(const std::string& code,
                              const engine::Expected<std::string>& catalogue);

// The same, with the catalogue read from CODE.mo in `folder`.
engine::Language LoadLanguage(const std::string& code, const std::string& folder);

}  // namespace app
