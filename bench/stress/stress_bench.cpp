// The stress scene's whole frame as the game runs it: fifty enemies of every kind after a player
// who outlasts them, a dozen shooters' projectiles in the air, ten rifles of a firing line holding
// their triggers, and the cases and impact effects that leaves. Timing starts once the crowd has
// reached the player and cases and effects have reached their steady number. Headless, against
// the idle first level in the same process; in a window at quality 0, against the idle first level
// in the same window, alternating short blocks of both so that load from elsewhere falls on both.
//   build/release/bench/stress/stress_bench                      (the windowed half is skipped)
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/stress/stress_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "bench/support/BenchWindow.h"
#include "bench/support/FrameTiming.h"
#include "enemies/AI.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIGrubble.h"
#include "enemies/AIShooter.h"
#include "enemies/BaseStateMachine.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "weapons/HitImpact.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, the headless default
constexpr int kSettleFrames = 6 * 60;       // the crowd closes in; cases and effects reach their number
constexpr int kBaselineFrames = 600;
constexpr int kWindowedFrames = 120;  // of each subject, in blocks
constexpr int kWindowedBlock = 5;
constexpr double kWindowedBudgetMs = 1000.0 / 60.0;

std::unique_ptr<engine::World> LoadScene(const char* scene, bool headless) {
  engine::WorldSettings settings;
  settings.contentRoot = VARNHOLD_CONTENT_DIR;
  settings.seed = 7;
  settings.headless = headless;
  auto world = std::make_unique<engine::World>(settings);
  varnhold_app::RegisterCatalogue(*world);
  varnhold_app::InstallPlatform(*world);
  world->System<engine::SceneSwitcher>().LoadScene(scene);
  return world;
}

void Settle(engine::World& world) {
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    world.Step(kFrameTime);
  }
}

template <typename Component>
std::size_t CountOf(const engine::World& world) {
  return world.FindAll<Component>().size();
}

template <typename Component>
double CountNamed(const engine::World& world, std::string_view suffix) {
  const std::vector<Component*> all = world.FindAll<Component>();
  return static_cast<double>(std::count_if(all.begin(), all.end(), [suffix](const Component* component) {
    return component->sceneObject().name().ends_with(suffix);
  }));
}

// What the stress frame holds, on average over a few seconds after the timing (projectiles come
// in bursts), so that a figure can be read against the load it was measured under.
void CountLoad(benchmark::State& state, const engine::World& world, const std::function<void()>& frame) {
  constexpr int kSampledFrames = 180;
  double projectiles = 0;
  double cases = 0;
  double effects = 0;
  for (int sample = 0; sample < kSampledFrames; ++sample) {
    frame();
    projectiles += static_cast<double>(CountOf<HitImpact>(world));
    cases += CountNamed<engine::Rigidbody>(world, "Spent Case");
    effects += CountNamed<engine::ParticleSystem>(world, "Hit");
  }
  state.counters["enemies"] =
      static_cast<double>(CountOf<AI>(world) + CountOf<AIGrubble>(world) + CountOf<AIShooter>(world) +
                          CountOf<AIEnemy>(world) + CountOf<BaseStateMachine>(world));
  state.counters["projectiles"] = projectiles / kSampledFrames;
  state.counters["cases"] = cases / kSampledFrames;
  state.counters["impact_effects"] = effects / kSampledFrames;
  state.counters["errors"] = engine::Log::ErrorCount();
}

void StressFrameHeadless(benchmark::State& state) {
  const std::unique_ptr<engine::World> idle = LoadScene("FirstLevel", true);
  Settle(*idle);
  const double idleFrame = bench::MillisecondsPerFrame(kBaselineFrames, [&idle] { idle->Step(kFrameTime); });
  const std::unique_ptr<engine::World> stress = LoadScene("StressTest", true);
  Settle(*stress);
  const auto frame = [&stress] { stress->Step(kFrameTime); };
  bench::TimeFrames(state, frame, idleFrame, "vs_idle_level");
  CountLoad(state, *stress, frame);
}
BENCHMARK(StressFrameHeadless)->Unit(benchmark::kMillisecond);

// A world drawn into the shared window: its own renderer for as long as it is measured.
class DrawnWorld {
 public:
  DrawnWorld(const char* scene, engine::Window& window) : world_(LoadScene(scene, false)), window_(window) {
    engine::RenderSystem& render = world_->System<engine::RenderSystem>();
    render.AttachRenderer(
        std::make_unique<engine::SceneRenderer>(world_->settings().contentRoot / "shaders"));
    render.SetScreenSize(window.drawableSize());
    world_->application().qualityLevel = 0;
  }
  ~DrawnWorld() { world_->System<engine::RenderSystem>().DetachRenderer(); }
  DrawnWorld(const DrawnWorld&) = delete;
  DrawnWorld& operator=(const DrawnWorld&) = delete;

  // Frames as the windowed run draws them, each timed from the step to the end of its GL work,
  // on the clock and in the process's processor time (all of the software renderer's threads).
  void Run(int frames, std::vector<double>* times) {
    for (int frame = 0; frame < frames; ++frame) {
      window_.PumpEvents();
      const auto start = std::chrono::steady_clock::now();
      const double processorStart = ProcessorMilliseconds();
      world_->Step(kFrameTime);
      glFinish();
      if (times != nullptr) {
        times->push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        processorMs_ += ProcessorMilliseconds() - processorStart;
        ++timedFrames_;
      }
      window_.SwapBuffers();
    }
  }
  [[nodiscard]] engine::World& world() { return *world_; }
  // Processor time of the timed frames, mean; 0 before any.
  [[nodiscard]] double processorMsPerFrame() const {
    return timedFrames_ > 0 ? processorMs_ / timedFrames_ : 0;
  }

 private:
  static double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  }

  std::unique_ptr<engine::World> world_;
  engine::Window& window_;
  double processorMs_ = 0;
  int timedFrames_ = 0;
};

void StressFrameWindowed(benchmark::State& state) {
  const std::unique_ptr<engine::Window> window = bench::OpenBenchWindow(state, "stress bench");
  if (!window) {
    return;
  }
  DrawnWorld idle("FirstLevel", *window);
  DrawnWorld stress("StressTest", *window);
  idle.Run(kSettleFrames, nullptr);
  stress.Run(kSettleFrames, nullptr);
  std::vector<double> idleTimes;
  std::vector<double> stressTimes;
  for (auto _ : state) {
    idleTimes.clear();
    stressTimes.clear();
    for (int done = 0; done < kWindowedFrames; done += kWindowedBlock) {
      idle.Run(kWindowedBlock, &idleTimes);
      stress.Run(kWindowedBlock, &stressTimes);
    }
  }
  const double idleFrame = bench::Median(idleTimes);
  const double stressFrame = bench::Median(stressTimes);
  state.counters["frame_ms"] = stressFrame;
  state.counters["of_60hz_frame"] = stressFrame / kWindowedBudgetMs;
  state.counters["vs_idle_level"] = stressFrame / idleFrame;
  state.counters["idle_level_ms"] = idleFrame;
  // Load from elsewhere changes the processor time least: a step in the renderer shows in it.
  state.counters["cpu_ms"] = stress.processorMsPerFrame();
  state.counters["idle_level_cpu_ms"] = idle.processorMsPerFrame();
  const engine::RenderSystem& render = stress.world().System<engine::RenderSystem>();
  state.counters["quality"] = render.qualityIndex();
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["triangles"] = render.stats().triangles;
  state.counters["far_meshes"] = render.stats().farMeshes;
  state.counters["left_out_as_small"] = render.stats().leftOutAsSmall;
  state.counters["coarser_shapes"] = render.stats().coarserShapes;
  CountLoad(state, stress.world(), [&stress] { stress.Run(1, nullptr); });
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStandardErrorEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (HasDisplay()) {
    benchmark::RegisterBenchmark("StressFrameWindowed", StressFrameWindowed)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  } else {
    std::printf(
        "StressFrameWindowed skipped: no display (run it under xvfb-run -a -s \"-screen 0 1280x720x24\")\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
