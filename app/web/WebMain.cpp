// The game's page: the same screens, state, ads and rules as the desktop program, run by the
// browser backend. main() sets the game up and returns; the page's event loop runs it.

#include <random>

#include "backends/web/WebBackend.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"

int main() {
  // They live as long as the page: the runtime is kept after main returns, and nothing is
  // torn down when the game quits (its page is then only a "closed" note).
  static backends::web::WebBackend backend;
  static engine::SeededRandom random(std::random_device{}());
  static engine::Engine engine(engine::Machine{backend.GetClock(), random, backend.GetAudio(),
                                               backend.GetBrowser(), backend.GetFiles(),
                                               backends::web::WebBackend::DataDirectory()});
  static houseads::LocalAdNetwork ads(engine);
  engine.SetAdNetwork(ads);
  // The policy ships beside the page, so it opens offline too.
  screens::RegisterScreens(engine, {"privacy-policy.html"});
  engine.LoadScreen(screens::kFirstScreen);
  backend.Start(engine);
  return 0;
}
