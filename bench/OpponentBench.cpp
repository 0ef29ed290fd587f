// The computer's searched reply against the plain exhaustive search the tests compare it with
// (tests/support/PlainSearch.h), on the empty board and after each of the nine first marks. Before
// the benchmarks run, the program times the very first searched reply of the process (the empty
// board, the largest search there is), everything the search computes lazily included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "rules/Lines.h"
#include "rules/Opponent.h"
#include "support/PlainSearch.h"

namespace {

using rules::Board3;

// Position 0 is the empty board; position k (1 to 9) has the player's mark on cell k - 1.
Board3 Position(int k) {
  Board3 board = rules::BlankBoard<3>();
  if (k > 0) board[(k - 1) / 3][(k - 1) % 3] = rules::kFirstSide;
  return board;
}

std::map<int, double> referenceNs;
std::map<int, double> searchedNs;

void Reference(benchmark::State& state) {
  Board3 board = Position(static_cast<int>(state.range(0)));
  testing_support::PlainSearch plain;
  for (auto _ : state) benchmark::DoNotOptimize(plain.ComputerTurn(board));
}

void Searched(benchmark::State& state) {
  Board3 board = Position(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(rules::SearchedMove(board));
}

BENCHMARK(Reference)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(Searched)->DenseRange(0, 9)->Unit(benchmark::kNanosecond);

// Collects the time per iteration of every run, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      const int position = std::stoi(name.substr(name.find('/') + 1));
      const double ns =
          run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
      (name.rfind("Reference", 0) == 0 ? referenceNs : searchedNs)[position] = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  {
    Board3 empty = rules::BlankBoard<3>();
    const auto start = std::chrono::steady_clock::now();
    const auto move = rules::SearchedMove(empty);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const rules::SearchCounts counts = rules::CountsSinceCleared();
    std::printf(
        "first searched reply of the process (empty board, cold): %.1f us -> [%d,%d], "
        "%ld positions searched, %ld table hits\n",
        took.count(), move->row, move->column, counts.positionsSearched, counts.tableHits);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double worstSearched = 0;
  double slowestReference = 0;
  double worstRatio = 1e300;
  for (const auto& [position, searched] : searchedNs) {
    if (!referenceNs.count(position)) continue;
    const double ratio = referenceNs[position] / searched;
    std::printf("position %d: reference %.0f ns, searched %.1f ns, %.0fx faster\n", position,
                referenceNs[position], searched, ratio);
    worstSearched = std::max(worstSearched, searched);
    slowestReference = std::max(slowestReference, referenceNs[position]);
    worstRatio = std::min(worstRatio, ratio);
  }
  if (!searchedNs.empty() && !referenceNs.empty())
    std::printf(
        "worst searched reply %.1f ns; slowest reference %.0f ns; ratio %.0fx; "
        "smallest ratio per position %.0fx\n",
        worstSearched, slowestReference, slowestReference / worstSearched, worstRatio);
  benchmark::Shutdown();
}
