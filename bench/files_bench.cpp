// A survey of 100 rows written to the bytes of its file and read back from them.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "model/output_device.h"
#include "model/survey_file.h"

namespace {

void BM_WriteSurvey100Rows(benchmark::State& state) {
  q2::bench::BenchProgram program;
  q2::bench::SurveyOf100Rows(program.P());
  for (auto _ : state) {
    q2::TextDevice file;
    q2::WriteSurvey(program.P().shots, file);
    benchmark::DoNotOptimize(file.Text().data());
  }
}
BENCHMARK(BM_WriteSurvey100Rows)->Unit(benchmark::kMicrosecond);

void BM_ReadSurvey100Rows(benchmark::State& state) {
  q2::bench::BenchProgram program;
  q2::bench::SurveyOf100Rows(program.P());
  q2::TextDevice file;
  q2::WriteSurvey(program.P().shots, file);
  q2::ShotTable table;
  for (auto _ : state) {
    table.RowCount = 0;
    q2::TextDevice messages;
    q2::ReadSurvey(file.Text(), table, messages);
    if (table.RowCount != q2::kRowBound) state.SkipWithError("the survey did not read whole");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(file.Text().size()));
}
BENCHMARK(BM_ReadSurvey100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
