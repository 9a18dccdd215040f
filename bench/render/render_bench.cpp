// Frame time of the render demo scene (with its HUD) at quality 0, 1 and 2, each against an empty
// frame (a camera and nothing to draw) measured in the same run, so the figures are ratios that hold on a
// noisy shared machine. Every frame ends with glFinish so the GL work is inside the measurement.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render/render_bench [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measurement {
  double medianMs = 0;
  int drawCalls = 0;
  int triangles = 0;
};

std::unique_ptr<engine::World> MakeWorld(bool withScene) {
  engine::WorldSettings settings;
  settings.headless = false;
  settings.seed = 1;
  auto world = std::make_unique<engine::World>(settings);
  engine::RegisterRender(*world);
  engine::RegisterUi(*world);
  engine::RegisterPhysics(*world);
  engine::UiSystem& ui = world->System<engine::UiSystem>();
  world->System<engine::RenderSystem>().SetOverlay([&ui] { return &ui.DrawList(); });
  if (withScene) {
    engine::SceneLoader(*world).LoadInto(world->activeScene(), "scenes/RenderDemo.json");
  } else {
    engine::SceneObject& camera = world->activeScene().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
  }
  return world;
}

class Subject {
 public:
  Subject(engine::World& world, engine::Window& window) : world_(world), window_(window) {
    engine::RenderSystem& render = world.System<engine::RenderSystem>();
    render.AttachRenderer(std::make_unique<engine::SceneRenderer>(world.settings().contentRoot / "shaders"));
    render.SetScreenSize(window.drawableSize());
  }
  ~Subject() { world_.System<engine::RenderSystem>().DetachRenderer(); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void RunFrames(int quality, int count, bool keep) {
    world_.application().qualityLevel = quality;
    for (int frame = 0; frame < count; ++frame) {
      window_.PumpEvents();
      const auto start = Clock::now();
      world_.Step(1.0f / 60.0f);
      glFinish();
      if (keep) {
        times_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      window_.SwapBuffers();
    }
  }
  Measurement TakeMedian() {
    std::nth_element(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2),
                     times_.end());
    const engine::RenderStats& stats = world_.System<engine::RenderSystem>().stats();
    Measurement result{times_[times_.size() / 2], stats.drawCalls, stats.triangles};
    times_.clear();
    return result;
  }

 private:
  engine::World& world_;
  engine::Window& window_;
  std::vector<double> times_;
};

// Alternates short blocks of both subjects, so that load from elsewhere on the machine falls on
// both alike.
std::pair<Measurement, Measurement> MeasurePair(Subject& baseline, Subject& scene, int quality, int frames) {
  constexpr int kBlock = 5;
  baseline.RunFrames(quality, kBlock, false);  // warm up: GPU resources, targets of this level
  scene.RunFrames(quality, kBlock, false);
  for (int done = 0; done < frames; done += kBlock) {
    baseline.RunFrames(quality, kBlock, true);
    scene.RunFrames(quality, kBlock, true);
  }
  return {baseline.TakeMedian(), scene.TakeMedian()};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(std::atoi(argv[1]), 10) : 120;
  engine::Log::SetStandardErrorEnabled(false);
  engine::WindowSettings settings;
  settings.title = "render bench";
  engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
  if (!opened) {
    std::fprintf(stderr, "render_bench: %s\n", opened.error().c_str());
    return 1;
  }
  const std::unique_ptr<engine::Window> window = std::move(opened).value();
  window->SetSwapInterval(0);
  std::printf("renderer: %s, %dx%d, %d frames each (median)\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              static_cast<int>(window->drawableSize().x), static_cast<int>(window->drawableSize().y), frames);

  std::unique_ptr<engine::World> empty = MakeWorld(false);
  std::unique_ptr<engine::World> demo = MakeWorld(true);
  Subject baseline(*empty, *window);
  Subject scene(*demo, *window);
  // The empty frame still pays for the full-screen passes of its quality level (multisampled
  // target, bloom, tone mapping), so each level is compared with its own empty frame.
  std::printf("quality  empty frame   demo scene   demo / empty\n");
  for (int quality = 0; quality <= 2; ++quality) {
    const auto [nothing, demoFrame] = MeasurePair(baseline, scene, quality, frames);
    std::printf("%7d  %8.2f ms  %8.2f ms  %11.2fx   (%d draw calls, %d triangles)\n", quality,
                nothing.medianMs, demoFrame.medianMs, demoFrame.medianMs / nothing.medianMs,
                demoFrame.drawCalls, demoFrame.triangles);
  }
  return 0;
}
