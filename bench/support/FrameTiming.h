#pragma once

// The frame loop every frame benchmark times, and the counters it reports: the frame's cost in
// milliseconds, as a share of the 8.33 ms frame of a 120 Hz display, and as a ratio to a baseline
// measured in the same process, so that a figure still means something on a busy shared machine.

#include <functional>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace bench {

inline constexpr double kFrameBudgetMs = 1000.0 / 120.0;  // milliseconds: one frame at 120 Hz

// Milliseconds per call of `frame`, averaged over `frames` calls, frames > 0.
[[nodiscard]] double MillisecondsPerFrame(int frames, const std::function<void()>& frame);

// Times one call of `frame` per benchmark iteration and sets the counters "frame_ms",
// "of_frame_budget" and `ratioName` (the frame against `baselineMs`, > 0). Returns the mean frame
// in milliseconds.
double TimeFrames(benchmark::State& state, const std::function<void()>& frame, double baselineMs,
                  const std::string& ratioName);

// The middle of `values` (the upper one of an even count), which load from elsewhere moves less
// than the mean; `values` not empty.
[[nodiscard]] double Median(std::vector<double> values);

}  // namespace bench
