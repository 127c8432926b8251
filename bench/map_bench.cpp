// The map of a survey of 100 rows on the 640 x 480 screen, and its dump to a 9-pin printer.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "map/map_plot.h"
#include "map/printer_dump.h"

namespace {

// The plot alone: the screen map of S, which goes back to text mode after a key.
void BM_Map640x480(benchmark::State& state) {
  q2::bench::BenchProgram program;
  q2::bench::SurveyOf100Rows(program.P());
  if (program.P().graphics.GraphicsWidth != 640 || program.P().graphics.GraphicsHeight != 480)
    state.SkipWithError("not the 640 x 480 mode");
  for (auto _ : state) q2::InstantMap(program.P());
}
BENCHMARK(BM_Map640x480)->Unit(benchmark::kMicrosecond);

// The map sent to the printer: M answered Y, the plot, and its dump.
void BM_MapAndDump640x480(benchmark::State& state) {
  q2::bench::BenchProgram program('Y');
  q2::bench::SurveyOf100Rows(program.P());
  for (auto _ : state) q2::MAP_EM(program.P());
  state.counters["printer_bytes"] = benchmark::Counter(static_cast<double>(program.ports.bytes) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MapAndDump640x480)->Unit(benchmark::kMillisecond);

}  // namespace
