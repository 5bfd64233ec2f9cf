// Number text beside the C library on the same values, and one PSR design
// command on an in-memory store.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "psr/psrmodel.h"

namespace {

// A few thousand varied doubles: everyday magnitudes, full-range bit
// patterns and short decimals.
const std::vector<double>& values() {
  static const std::vector<double> v = [] {
    std::vector<double> out;
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> exp10(-6, 6);
    for (int i = 0; i < 2000; ++i) out.push_back(std::pow(10.0, exp10(rng)) * (i % 3 ? 1 : -1));
    for (int i = 0; i < 1000; ++i) {
      const double d = std::bit_cast<double>(rng());
      if (std::isfinite(d)) out.push_back(d);
    }
    for (int i = 0; i < 1000; ++i) out.push_back(static_cast<double>(rng() % 100000) / 100);
    return out;
  }();
  return v;
}

const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> out;
    for (double d : values()) out.push_back(core::formatNumber(d));
    return out;
  }();
  return t;
}

void BM_parseNumber(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& s : texts()) benchmark::DoNotOptimize(core::parseNumber(s));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(texts().size()));
}
BENCHMARK(BM_parseNumber);

void BM_strtod(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& s : texts()) benchmark::DoNotOptimize(std::strtod(s.c_str(), nullptr));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(texts().size()));
}
BENCHMARK(BM_strtod);

void BM_formatNumber(benchmark::State& state) {
  for (auto _ : state)
    for (double d : values()) benchmark::DoNotOptimize(core::formatNumber(d));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values().size()));
}
BENCHMARK(BM_formatNumber);

void BM_snprintf17g(benchmark::State& state) {
  char buf[40];
  for (auto _ : state)
    for (double d : values()) {
      std::snprintf(buf, sizeof buf, "%.17g", d);
      benchmark::DoNotOptimize(buf);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values().size()));
}
BENCHMARK(BM_snprintf17g);

void BM_psrDesign(benchmark::State& state) {
  const core::PanelModel& panel = psr::model();
  core::MemoryFieldStore store = core::freshStore(panel, U'.');
  const core::Steps& steps = panel.command("count")->steps;
  const core::RunOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(core::runCommand(steps, store, options));
}
BENCHMARK(BM_psrDesign);

}  // namespace
