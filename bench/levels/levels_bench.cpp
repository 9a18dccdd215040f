// The windowed frame of each level at quality 0 as shipped (textured, box-mapped materials, its
// scenery and sky) against a baseline drawn in the same window: the same level with its scenery
// switched off and the camera's plain background instead of the sky, or, with
// VARNHOLD_BASELINE_CONTENT=folder, the level as another content folder has it (an older
// checkout's, to compare looks before and after a change). The two alternate in short blocks, so
// load from elsewhere on the machine falls on both alike.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/levels/levels_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "bench/support/BenchWindow.h"
#include "bench/support/FrameTiming.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, the fixed frame of recorded runs
constexpr int kSettleFrames = 4 * 60;       // past the start countdown
constexpr int kBlockFrames = 5;
constexpr int kBlocks = 24;  // of each look, alternating

// A level in a window of its own renderer, whose looks can be switched off and on.
class LevelInWindow {
 public:
  LevelInWindow(const char* scene, const char* contentRoot, engine::Window& window) : window_(window) {
    engine::WorldSettings settings;
    settings.contentRoot = contentRoot;
    settings.seed = 1;
    settings.headless = false;
    world_ = std::make_unique<engine::World>(settings);
    varnhold_app::RegisterCatalogue(*world_);
    varnhold_app::InstallPlatform(*world_);
    world_->System<engine::SceneSwitcher>().LoadScene(scene);
    engine::RenderSystem& render = world_->System<engine::RenderSystem>();
    render.AttachRenderer(
        std::make_unique<engine::SceneRenderer>(world_->settings().contentRoot / "shaders"));
    render.SetScreenSize(window.drawableSize());
    world_->application().qualityLevel = 0;
    scenery_ = world_->Find("Scenery");  // found while active: lookups skip inactive objects
  }
  ~LevelInWindow() { world_->System<engine::RenderSystem>().DetachRenderer(); }
  LevelInWindow(const LevelInWindow&) = delete;
  LevelInWindow& operator=(const LevelInWindow&) = delete;

  void ShowLooks(bool shown) {
    if (engine::SceneObject* scenery = scenery_.Get()) {
      scenery->SetActive(shown);
    }
    if (engine::SceneLighting* surroundings = world_->System<engine::RenderSystem>().environment()) {
      surroundings->drawSky = shown;
    }
  }
  void DrawFrame() {
    window_.PumpEvents();
    world_->Step(kFrameTime);
    glFinish();
    window_.SwapBuffers();
  }

 private:
  std::unique_ptr<engine::World> world_;
  engine::Window& window_;
  engine::Ref<engine::SceneObject> scenery_;
};

void LevelLooksWindowed(benchmark::State& state, const char* scene) {
  const std::unique_ptr<engine::Window> window = bench::OpenBenchWindow(state, "levels bench");
  if (!window) {
    return;
  }
  const char* baselineContent = std::getenv("VARNHOLD_BASELINE_CONTENT");
  LevelInWindow level(scene, VARNHOLD_CONTENT_DIR, *window);
  std::unique_ptr<LevelInWindow> older =
      baselineContent != nullptr ? std::make_unique<LevelInWindow>(scene, baselineContent, *window) : nullptr;
  LevelInWindow& baseline = older ? *older : level;
  const auto frame = [&level] {
    level.ShowLooks(true);
    level.DrawFrame();
  };
  const auto baselineFrame = [&baseline, &older] {
    if (!older) {
      baseline.ShowLooks(false);
    }
    baseline.DrawFrame();
  };
  static_cast<void>(bench::MillisecondsPerFrame(kSettleFrames, frame));
  if (older) {
    static_cast<void>(bench::MillisecondsPerFrame(kSettleFrames, baselineFrame));
  }
  std::vector<double> shipped;
  std::vector<double> baselined;
  for (auto _ : state) {
    for (int block = 0; block < kBlocks; ++block) {
      shipped.push_back(bench::MillisecondsPerFrame(kBlockFrames, frame));
      baselined.push_back(bench::MillisecondsPerFrame(kBlockFrames, baselineFrame));
    }
  }
  const double shippedFrame = bench::Median(shipped);
  const double baselineMs = bench::Median(baselined);
  state.counters["frame_ms"] = shippedFrame;
  state.counters["baseline_ms"] = baselineMs;
  state.counters["vs_baseline"] = shippedFrame / baselineMs;
  state.counters["of_60hz_frame"] = shippedFrame / (1000.0 / 60.0);
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  return x11 != nullptr && *x11 != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStandardErrorEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (!HasDisplay()) {
    std::printf("levels_bench skipped: no display (run it under xvfb-run -a -s \"-screen 0 1280x720x24\")\n");
    return 0;
  }
  for (const char* scene : {"FirstLevel", "SecondLevel", "ThirdLevel"}) {
    benchmark::RegisterBenchmark((std::string("LevelLooksWindowed/") + scene).c_str(), LevelLooksWindowed,
                                 scene)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
