// The game's page: the same screens, state, ads and rules as the desktop program, run by the
// browser backend. main() sets the game up and returns; the page's event loop runs it.

#include <random>

#include "app/Languages.h"
#include "backends/web/WebBackend.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"

int main() {
  using backends::web::WebBackend;
  // They live as long as the page: the runtime is kept after main returns, and nothing is
  // torn down when the game quits (its page is then only a "closed" note).
  static WebBackend backend;
  static engine::SeededRandom random(std::random_device{}());
  static engine::Engine engine(engine::Machine{backend.GetClock(), random, backend.GetAudio(),
                                               backend.GetBrowser(), backend.GetFiles(),
                                               WebBackend::DataDirectory()});
  static const auto startIn = [](engine::Language language) {
    engine.SetLanguage(std::move(language));
    WebBackend::SetPageLanguage(engine.GetLanguage());
    static houseads::LocalAdNetwork ads(engine);
    engine.SetAdNetwork(ads);
    // The policy ships beside the page, so it opens offline too.
    screens::RegisterScreens(engine, {"privacy-policy.html"});
    engine.LoadScreen(screens::kFirstScreen);
    backend.Start(engine);
  };
  // An English player fetches nothing more. Any other fetches the one catalogue of their
  // language before the first text is shown, while the page shows only its background.
  const std::string code =
      app::PlayersLanguage(WebBackend::AskedLanguage(), WebBackend::PreferredLanguages());
  if (code == "en") {
    startIn({});
  } else {
    WebBackend::FetchCatalogue(
        code, [](const std::string& fetched, const engine::Expected<std::string>& catalogue) {
          startIn(app::LanguageFrom(fetched, catalogue));
        });
  }
  return 0;
}
