// The arena's headless frame with the computer player chased by a crowd: the arena as shipped
// (three of each kind), then ten and twenty more of each; and the gap-yard skirmish, ten shooters
// and ten jumpers more after the player on its tour, projectiles in flight and links crossed.
// Each run also times the plain arena in the same process, so the cost of the crowd reads as a
// ratio, and as a share of the 8.33 ms frame of a 120 Hz display.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppWiring.h"
#include "app/ComputerPlayer.h"
#include "app/TypeCatalogue.h"
#include "bench/support/FrameTiming.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/World.h"
#include "gameplay/PlayerHealth.h"
#include "tests/enemies/ArenaCrowd.h"
#include "tests/enemies/ArenaSkirmish.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, the headless default
constexpr int kSettleFrames = 120;          // the crowd sets off and the first chases begin
constexpr int kBaselineFrames = 600;

enum class Crowd { PatrolAndMelee, ShootersAndJumpers };

struct Arena {
  std::unique_ptr<engine::World> world;
  PlayerHealth* player = nullptr;
  Crowd crowd;

  Arena(int perKind, Crowd kind) : crowd(kind) {
    engine::WorldSettings settings;
    settings.contentRoot = VARNHOLD_CONTENT_DIR;
    settings.seed = 7;
    world = std::make_unique<engine::World>(settings);
    varnhold_app::RegisterCatalogue(*world);
    varnhold_app::InstallPlatform(*world);
    if (crowd == Crowd::PatrolAndMelee) {
      world->System<varnhold_app::ComputerPlayer>();
    }
    world->System<engine::SceneSwitcher>().LoadScene("Arena");
    world->Step(kFrameTime);
    player = world->FindFirst<PlayerHealth>();
    if (crowd == Crowd::PatrolAndMelee) {
      enemy_test::FillArena(*world, perKind);
    } else if (player) {
      enemy_test::AddShootersAndJumpers(*world, *player, perKind);
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      Step();
    }
  }

  void Step() {
    if (crowd == Crowd::ShootersAndJumpers && player) {
      enemy_test::FollowTour(*world, *player);
    }
    world->Step(kFrameTime);
    if (player) {
      enemy_test::KeepPlayerAlive(*player);
    }
  }
};

void MeasureFrame(benchmark::State& state, Crowd crowd) {
  Arena plain(0, Crowd::PatrolAndMelee);
  const double plainFrame = bench::MillisecondsPerFrame(kBaselineFrames, [&plain] { plain.Step(); });
  Arena crowded(static_cast<int>(state.range(0)), crowd);
  bench::TimeFrames(
      state, [&crowded] { crowded.Step(); }, plainFrame, "vs_plain_arena");
}
void ArenaFrame(benchmark::State& state) {
  MeasureFrame(state, Crowd::PatrolAndMelee);
}
BENCHMARK(ArenaFrame)->Arg(0)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void ArenaSkirmishFrame(benchmark::State& state) {
  MeasureFrame(state, Crowd::ShootersAndJumpers);
}
BENCHMARK(ArenaSkirmishFrame)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
