// The game's program: finds its assets and data folder, opens the window and runs the
// screens, starting on the intro.

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <random>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Help.h"
#include "app/Languages.h"
#include "app/SettingsReport.h"
#include "backends/posix/DiskFiles.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"

namespace {

namespace fs = std::filesystem;

// Next to the program in a build tree; once installed, where the build put them relative to
// the program (../share/tickrow), wherever the installed tree now is.
std::optional<fs::path> FindAssets() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  for (const fs::path& candidate :
       {program.parent_path() / "assets", program.parent_path() / TICKROW_ASSETS_FROM_PROGRAM})
    if (fs::exists(candidate / "pictures" / "tick.svg", error)) return candidate.lexically_normal();
  return std::nullopt;
}

// The compiled translations: beside the program in a build tree, with the assets once installed.
std::string FindCatalogues(const fs::path& assets) {
  std::error_code error;
  const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path() / "locale";
  return (!error && fs::is_directory(beside, error) ? beside : assets / "locale").string();
}

// A file's address for the browser, with the characters an address cannot hold escaped.
std::string FileAddress(const fs::path& file) {
  std::string address = "file://";
  for (const unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) ||
        std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
      address += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      address += '%';
      address += hex[c >> 4];
      address += hex[c & 15];
    }
  }
  return address;
}

int Fail(const std::string& message) {
  engine::Report(message);
  return 1;
}

int Run(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const auto line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line) return Fail(line.GetError().message);
  if (line->help) {
    std::cout << app::Usage();
    return 0;
  }
  if (line->version) {
    std::cout << "tickrow " << app::kVersion << "\n";
    return 0;
  }
  if (line->language && !app::LanguageNamed(*line->language))
    return Fail("the game has no language " + *line->language + "; --help lists those it has");
  const engine::Expected<std::string> dataDirectory =
      app::DataFolder(line->dataDirectory, [](const char* name) { return std::getenv(name); });
  if (!dataDirectory) return Fail(dataDirectory.GetError().message);
  backends::posix::DiskFiles files;
  if (line->printSettings) {
    std::cout << app::SettingsReport(files, *dataDirectory);
    return 0;
  }
  const std::optional<fs::path> assets = FindAssets();
  if (!assets) return Fail("the game's pictures and sounds are missing next to the program");

  backends::sdl::SdlBackend::Options window;
  window.assetsDirectory = assets->string();
  window.iconFile = "icons/tickrow-128.png";
  window.noDisplayHint = app::NoDisplayAdvice(argc > 0 ? argv[0] : "tickrow");
  if (line->renderer) {
    const auto named = backends::sdl::RendererNamed(*line->renderer);
    if (!named) return Fail("--renderer takes software, accelerated or automatic");
    window.renderer = *named;
  }
  window.reducedMotion = line->reducedMotion;
  window.desktopMotion =
      backends::sdl::DesktopMotion::OfDesktop([](const char* name) { return std::getenv(name); });
  auto backend = backends::sdl::SdlBackend::Create(window);
  if (!backend) return Fail(backend.GetError().message);

  engine::SeededRandom random(std::random_device{}());
  engine::Engine engine(engine::Machine{(*backend)->GetClock(), random, (*backend)->GetAudio(),
                                        (*backend)->GetBrowser(), files, *dataDirectory});
  engine.SetLanguage(app::LoadLanguage(
      app::PlayersLanguage(line->language, backends::sdl::SdlBackend::PreferredLanguages()),
      FindCatalogues(*assets)));
  houseads::LocalAdNetwork ads(engine);
  engine.SetAdNetwork(ads);
  screens::RegisterScreens(engine, {FileAddress(*assets / "privacy-policy.html")});
  engine.LoadScreen(screens::kFirstScreen);

  if (line->measureStartup) {
    (*backend)->TellReducedMotion(engine);
    engine.RunFrame();
    (*backend)->Draw(engine.BuildDrawList());
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - started;
    // The wall clock too, for a script that times the whole process from before its start.
    const std::chrono::duration<double> since1970 =
        std::chrono::system_clock::now().time_since_epoch();
    std::cout << "first frame drawn " << took.count() << " ms after start, " << std::fixed
              << std::setprecision(6) << since1970.count() << " s after 1970, renderer "
              << backends::sdl::NameOf((*backend)->ActiveRenderer()) << ", motion "
              << (engine.ReducedMotion() ? "reduced" : "full") << ", language "
              << engine.GetLanguage().Code() << "\n";
    return 0;
  }
  (*backend)->Run(engine);
  return 0;
}

}  // namespace

// Failures the game expects come back as values; anything else still ends the game with a
// message rather than an abort.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (...) {
    return Fail("unexpected failure: " + engine::Describe(std::current_exception()));
  }
}
