// The headless frame of the first level as the game runs it: every registered type, the
// platform systems, the computer player walking, and the level's boxes copied 1, 10 and 100 times.
#include <benchmark/benchmark.h>

#include "app/AppWiring.h"
#include "app/ComputerPlayer.h"
#include "app/TypeCatalogue.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, the headless default
constexpr float kCopySpacing = 150.0f;      // metres between copies of the level, wider than it
constexpr int kCopiesPerRow = 10;
constexpr int kSettleFrames = 120;  // loose crates come to rest and the player starts walking

// Copies the level's "Level" tree (its ground, walls, steps and crates: 36 boxes) so that the
// scene holds `factor` times its boxes; each copy stands on its own ground, away from the others.
void MultiplyBoxes(engine::World& world, int factor) {
  engine::SceneObject* level = world.Find("Level");
  if (!level) {
    engine::Log::Error("app_bench: the first level has no object named Level");
    return;
  }
  engine::Transform* parent = level->transform().parent();
  for (int copy = 1; copy < factor; ++copy) {
    const engine::Vector3 offset(static_cast<float>(copy % kCopiesPerRow) * kCopySpacing, 0,
                                 static_cast<float>(copy / kCopiesPerRow) * kCopySpacing);
    Instantiate(world, *level, level->transform().position() + offset, level->transform().rotation(), parent);
  }
}

// The frame being measured, kept out of line so that a profiler can count it alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*' app_bench
[[gnu::noinline]] void MeasuredFrame(engine::World& world) {
  world.Step(kFrameTime);
}

void FirstLevelFrame(benchmark::State& state) {
  engine::WorldSettings settings;
  settings.contentRoot = VARNHOLD_CONTENT_DIR;
  settings.seed = 7;
  engine::World world(settings);
  varnhold_app::RegisterCatalogue(world);
  varnhold_app::InstallPlatform(world);
  world.System<varnhold_app::ComputerPlayer>();
  world.System<engine::SceneSwitcher>().LoadScene("FirstLevel");
  world.Step(kFrameTime);
  MultiplyBoxes(world, static_cast<int>(state.range(0)));
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    world.Step(kFrameTime);
  }
  for (auto _ : state) {
    MeasuredFrame(world);
  }
  state.counters["boxes"] = static_cast<double>(world.FindAll<engine::BoxCollider>().size());
}
BENCHMARK(FirstLevelFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
