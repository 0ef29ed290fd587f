// A second copy of the game as far as its settings go, for the tests of two copies on one
// data folder: it saves the options file again and again, each save followed by a load that
// must find a whole file, and stops at the first failure with a message and status 1.
//
//   settings_saver FOLDER NAME ROUNDS [STEP]
//
// Round i saves SaverRecord(NAME, i); ROUNDS 0 goes on until the program is killed. With
// STEP (a file step such as Write or Rename) the program stops itself just before that step
// of its first save, so that a test can act while the save is under way, then let it go on
// or kill it.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "SaverRecord.h"
#include "backends/posix/DiskFiles.h"
#include "state/SettingsFile.h"
#include "support/FaultyFiles.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "settings_saver: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) return Fail("usage: settings_saver FOLDER NAME ROUNDS [STEP]");
  const std::string folder = argv[1];
  const std::string name = argv[2];
  const int rounds = std::atoi(argv[3]);

  backends::posix::DiskFiles disk;
  testing_support::FaultyFiles files(disk);  // fails nothing; it only stops where asked
  if (argc == 5) {
    bool known = false;
    for (std::size_t i = 0; i < testing_support::kFileStepCount; ++i) {
      const auto step = static_cast<testing_support::FileStep>(i);
      if (argv[4] != std::string(testing_support::StepName(step))) continue;
      files.BeforeStep(step, [] { std::raise(SIGSTOP); });
      known = true;
    }
    if (!known) return Fail(std::string("no file step is called ") + argv[4]);
  }

  for (int round = 0; rounds == 0 || round < rounds; ++round) {
    if (const engine::Status failed =
            state::SaveSetting(files, folder, saver_test::SaverRecord(name, round));
        failed.Failed())
      return Fail("round " + std::to_string(round) + ": " + failed.GetError().message);
    const auto loaded = state::LoadOptionsSetting(files, folder);
    if (!loaded) return Fail("round " + std::to_string(round) + ": " + loaded.GetError().message);
    if (!loaded->has_value() || !saver_test::IsSaverRecord(**loaded))
      return Fail("round " + std::to_string(round) + ": the file holds settings nobody saved");
  }
  return 0;
}
