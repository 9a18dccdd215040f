/*
 * Opens a window of the fixed benchmark size and turns a failed opening into a skipped benchmark
 * and a null return.
 */
#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

#include <utility>

#include "engine/core/Result.h"
#include "engine/render/Window.h"

namespace bench {

std::unique_ptr<engine::Window> OpenBenchWindow(benchmark::State& state, const char* title) {
  engine::WindowSettings settings;
  settings.title = title;
  settings.width = kBenchWindowWidth;
  settings.height = kBenchWindowHeight;
  engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
  if (!opened) {
    state.SkipWithError(("no window: " + opened.error()).c_str());
    return nullptr;
  }
  // Reached only when the result holds a window; the move passes its sole ownership on.
  std::unique_ptr<engine::Window> window = std::move(opened).value();
  window->SetSwapInterval(0);
  return window;
}

}  // namespace bench
