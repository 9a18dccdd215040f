#pragma once

// The window every windowed frame benchmark draws into: the size the frame goals are set for,
// and no wait for the display's refresh, so that a frame costs what its drawing costs.

#include <memory>

namespace benchmark {
class State;
}
namespace engine {
class Window;
}

namespace bench {

inline constexpr int kBenchWindowWidth = 1280;
inline constexpr int kBenchWindowHeight = 720;

// The window, or none when none can open (no display): then `state` is skipped with the reason.
[[nodiscard]] std::unique_ptr<engine::Window> OpenBenchWindow(benchmark::State& state, const char* title);

}  // namespace bench
