// NumberText over values of every kind a report prints: small and large, fractions, values
// in exponent form.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/number_text.h"

namespace {

const std::vector<float> kValues = {0.0f,      1.0f,        -12.5f,    359.99f, 1234.567f,
                                    0.05f,     -0.0001234f, 98765.43f, 1.5e-7f, 3.4e38f,
                                    271.8282f, -5280.0f,    66.0f,     0.3048f, 1e7f};

void BM_NumberText(benchmark::State& state) {
  for (auto _ : state) {
    for (float v : kValues) benchmark::DoNotOptimize(q2::NumberText(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(BM_NumberText);

}  // namespace
