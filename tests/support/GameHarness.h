#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/HeadlessGame.h"
#include "houseads/LocalAdNetwork.h"
#include "support/FlakyAdNetwork.h"
#include "support/TempFolder.h"

namespace testing_support {

// A headless game with its own data folder and the local ad network behind a flaky front,
// as the game's own screens expect to find them. Loads take `adLoadMs` of the fake clock.
class GameHarness {
 public:
  explicit GameHarness(std::int64_t adLoadMs = 1000, engine::Files* files = nullptr)
      : game(folder.Path(), files), network(game.GetEngine(), adLoadMs), ads(network) {
    game.GetEngine().SetAdNetwork(ads);
  }

  std::string DataFile(const std::string& name) const { return folder.Path() + "/" + name; }

  TempFolder folder;
  backends::headless::HeadlessGame game;
  houseads::LocalAdNetwork network;
  FlakyAdNetwork ads;
};

}  // namespace testing_support
