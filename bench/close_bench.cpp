// The closure of a deed description of 100 calls whose closure is poor, so that the search
// for a blunder runs: reading the description, the report, and its text; the process as a
// whole is timed by scripts/bench_close.sh.
#include <benchmark/benchmark.h>

#include <string>

#include "cogo/closure_json.h"
#include "cogo/closure_report.h"
#include "cogo/closure_text.h"
#include "deed/load_tract.h"
#include "platform/tool_files.h"

namespace {

std::string Deed100() {
  std::string bytes, error;
  q2::ReadWholeFile(std::string(QUORBEL2_BENCH_DATA) + "/DEED100.txt", bytes, error);
  return bytes;
}

void Close(benchmark::State& state, q2::cogo::Method method, bool json) {
  const std::string bytes = Deed100();
  q2::cogo::CloseOptions options;
  options.method = method;
  std::string error;
  for (auto _ : state) {
    q2::deed::TractReading reading = q2::deed::LoadTract(bytes, "DEED100.txt");
    if (reading.tracts.empty()) {
      state.SkipWithError("DEED100.txt cannot be read");
      return;
    }
    auto report = q2::cogo::CloseTract(reading.tracts.front(), options, error);
    if (!report || !report->blunders) {
      state.SkipWithError("DEED100.txt has no blunder search");
      return;
    }
    std::string text = json ? q2::cogo::ClosureJson(reading.tracts.front(), *report, {})
                            : q2::cogo::ClosureText(reading.tracts.front(), *report, {});
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_CloseDeed100Compass(benchmark::State& state) {
  Close(state, q2::cogo::Method::kCompass, false);
}
BENCHMARK(BM_CloseDeed100Compass)->Unit(benchmark::kMicrosecond);

void BM_CloseDeed100LeastSquaresJson(benchmark::State& state) {
  Close(state, q2::cogo::Method::kLeastSquares, true);
}
BENCHMARK(BM_CloseDeed100LeastSquaresJson)->Unit(benchmark::kMicrosecond);

}  // namespace
