// The survey's arithmetic: typed directions read in each notation, and the recalculation of
// a whole survey of 100 rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "model/direction_reading.h"
#include "model/traverse.h"

namespace {

const std::vector<std::string> kDirections = {"45", "359.5", "34/30/36", "S34/30W", "N 34 E",
                                              "n",  "W",     "12/61",    "NW",      ""};

void BM_ParseDirection(benchmark::State& state) {
  q2::bench::BenchProgram program;
  const q2::Program& p = program.P();
  q2::RangeWarnings warnings;
  for (auto _ : state) {
    for (const auto& text : kDirections)
      benchmark::DoNotOptimize(q2::ParseDirection(p.params, p.units, text, warnings));
    warnings.clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kDirections.size()));
}
BENCHMARK(BM_ParseDirection);

void BM_Recalculate100Rows(benchmark::State& state) {
  q2::bench::BenchProgram program;
  q2::bench::SurveyOf100Rows(program.P());
  for (auto _ : state) {
    q2::Recalculate(program.P().shots, program.P().params.Declination);
    benchmark::DoNotOptimize(program.P().shots.NorthSum[99]);
  }
}
BENCHMARK(BM_Recalculate100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
