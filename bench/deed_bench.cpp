// Reading a deed description of 100 calls into a tract, and its echo call by call.
#include <benchmark/benchmark.h>

#include <string>

#include "deed/call_echo.h"
#include "deed/load_tract.h"
#include "platform/tool_files.h"

namespace {

std::string Deed100() {
  std::string bytes, error;
  q2::ReadWholeFile(std::string(QUORBEL2_BENCH_DATA) + "/DEED100.txt", bytes, error);
  return bytes;
}

void BM_ReadDeed100(benchmark::State& state) {
  const std::string bytes = Deed100();
  for (auto _ : state) {
    q2::deed::TractReading reading = q2::deed::LoadTract(bytes, "DEED100.txt");
    if (reading.tracts.empty()) {
      state.SkipWithError("DEED100.txt cannot be read");
      return;
    }
    benchmark::DoNotOptimize(reading.tracts.front().calls.data());
  }
}
BENCHMARK(BM_ReadDeed100)->Unit(benchmark::kMicrosecond);

void BM_EchoDeed100(benchmark::State& state) {
  q2::deed::TractReading reading = q2::deed::LoadTract(Deed100(), "DEED100.txt");
  if (reading.tracts.empty()) {
    state.SkipWithError("DEED100.txt cannot be read");
    return;
  }
  for (auto _ : state) {
    std::string echo = q2::deed::EchoListing(reading.tracts.front());
    benchmark::DoNotOptimize(echo.data());
  }
}
BENCHMARK(BM_EchoDeed100)->Unit(benchmark::kMicrosecond);

}  // namespace
