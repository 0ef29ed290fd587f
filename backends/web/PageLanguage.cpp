// The page's languages and the catalogue of the one the game is played in (WebBackend's
// language calls), with language.js.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

#include "backends/web/PageCalls.h"
#include "backends/web/WebBackend.h"

namespace backends::web {

namespace {

// The page's languages, the address's first (an empty line where it names none).
std::vector<std::string> PageLanguages() {
  char* lines = tickrow_languages();
  std::vector<std::string> languages(1);
  for (const char* c = lines; *c; ++c) {
    if (*c == '\n') {
      languages.emplace_back();
    } else {
      languages.back() += *c;
    }
  }
  std::free(lines);
  return languages;
}

// The language whose catalogue is being fetched, and who hears of it.
std::string fetchedCode;
WebBackend::CatalogueFetched catalogueFetched = nullptr;

}  // namespace

std::optional<std::string> WebBackend::AskedLanguage() {
  std::string asked = PageLanguages().front();
  if (asked.empty()) return std::nullopt;
  return asked;
}

std::vector<std::string> WebBackend::PreferredLanguages() {
  std::vector<std::string> languages = PageLanguages();
  languages.erase(languages.begin());
  return languages;
}

void WebBackend::FetchCatalogue(const std::string& code, CatalogueFetched fetched) {
  fetchedCode = code;
  catalogueFetched = fetched;
  tickrow_fetch_catalogue(code.c_str());
}

void WebBackend::SetPageLanguage(const engine::Language& language) {
  // TRANSLATORS: the browser's page once the game has been quit, with a button under it that
  // starts the game again.
  const std::string closed = language.Tr("Tickrow is closed.");
  const std::string again = language.Tr("closed page", "Play again");
  tickrow_page_language(language.Code().c_str(), language.RightToLeft(), closed.c_str(),
                        again.c_str());
}

}  // namespace backends::web

extern "C" {

// The catalogue asked for by FetchCatalogue arrived (`length` bytes at `bytes`, which this
// frees), or could not be had (a length of -1).
EMSCRIPTEN_KEEPALIVE void tickrow_catalogue_fetched(char* bytes, int length) {
  backends::web::WebBackend::CatalogueFetched fetched =
      std::exchange(backends::web::catalogueFetched, nullptr);
  engine::Expected<std::string> catalogue =
      length < 0
          ? engine::Expected<std::string>(engine::Error{"it could not be fetched"})
          : engine::Expected<std::string>(std::string(bytes, static_cast<std::size_t>(length)));
  std::free(bytes);
  if (fetched) fetched(backends::web::fetchedCode, catalogue);
}
}
