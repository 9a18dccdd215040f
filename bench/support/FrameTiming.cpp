/*
 * Times frames on a steady clock, which clock adjustments can't move: a plain loop yields the
 * baseline mean, and the benchmark's own loop yields the mean that is divided by it.
 */
#include "bench/support/FrameTiming.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

double MillisecondsPerFrame(int frames, const std::function<void()>& frame) {
  const auto start = Clock::now();
  for (int done = 0; done < frames; ++done) {
    frame();
  }
  // One clock reading spans all calls: 600 frames in 1200 ms give 2 ms.
  return MillisecondsSince(start) / frames;
}

double TimeFrames(benchmark::State& state, const std::function<void()>& frame, double baselineMs,
                  const std::string& ratioName) {
  double spent = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    spent += MillisecondsSince(start);
  }
  const double mean = spent / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = mean;
  state.counters["of_frame_budget"] = mean / kFrameBudgetMs;
  state.counters[ratioName] = mean / baselineMs;
  return mean;
}

double Median(std::vector<double> values) {
  // Four values give index 2, the third smallest. Sorting stops there, and reorders only the
  // by-value copy.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace bench
