// The first level's headless frame with twenty of the shipped automatic rifles on its firing line,
// every one with its trigger held toward the range's targets and backstop: a shot per rifle every
// fire interval, each throwing a case with a body that lives 5 s and leaving an impact effect that
// lives 3 to 5 s, all plain copies of their templates. Timing starts once cases and effects have
// reached their steady number. Each run also times the idle first level in the same process, so the
// cost reads as a ratio to it and as a share of the 8.33 ms frame of a 120 Hz display.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "bench/support/FrameTiming.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "player/VHThirdPersonController.h"
#include "weapons/VHWeapon.h"

namespace {

using Varnhold::ThirdPersonController::VHThirdPersonController;
using Varnhold::ThirdPersonController::VHWeapon;

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, the headless default
constexpr int kSettleFrames = 6 * 60;       // longer than a case or an effect lives
constexpr int kBaselineFrames = 600;
constexpr int kRifles = 20;

struct FiringRange {
  std::unique_ptr<engine::World> world;
  std::vector<VHWeapon*> rifles;
  std::vector<engine::Vector3> aims;
  engine::LayerMask damageLayer;

  explicit FiringRange(int rifleCount) {
    engine::WorldSettings settings;
    settings.contentRoot = VARNHOLD_CONTENT_DIR;
    settings.seed = 7;
    world = std::make_unique<engine::World>(settings);
    varnhold_app::RegisterCatalogue(*world);
    varnhold_app::InstallPlatform(*world);
    world->System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    world->Step(kFrameTime);
    damageLayer = world->FindFirst<VHThirdPersonController>()->Context().Data().DamageLayer;
    const auto rifle = AssetsOf(*world).Load<engine::SceneObject>("templates/weapons/KestrelRifle.json");
    // Along the firing line, each aimed at its own spot across the targets and the backstop.
    for (int index = 0; index < rifleCount; ++index) {
      const float across = static_cast<float>(index) / static_cast<float>(kRifles - 1);
      const engine::Vector3 muzzle(-25 + 12 * across, 1.3f, 19.5f);
      engine::SceneObject& copy = engine::Instantiate(*world, *rifle, muzzle, engine::math::Identity());
      rifles.push_back(copy.GetComponent<VHWeapon>());
      aims.emplace_back(-24 + 9 * across, 0.4f + 1.6f * across, 32);
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      Step();
    }
  }

  // The trigger held as the weapon manager holds it for an Auto weapon: a pull every frame, with
  // the magazine topped up as reloads would.
  void Step() {
    for (std::size_t index = 0; index < rifles.size(); ++index) {
      VHWeapon& weapon = *rifles[index];
      if (weapon.CurrentAmmo() == 0) {
        weapon.AddAmmo(weapon.Data->MagSize);
      }
      weapon.Fire(aims[index], damageLayer);
    }
    world->Step(kFrameTime);
  }
};

void TwentyRiflesFiring(benchmark::State& state) {
  FiringRange idle(0);
  const double idleFrame = bench::MillisecondsPerFrame(kBaselineFrames, [&idle] { idle.Step(); });
  FiringRange firing(kRifles);
  bench::TimeFrames(
      state, [&firing] { firing.Step(); }, idleFrame, "vs_idle_level");
  state.counters["cases_alive"] = static_cast<double>(firing.world->FindAll<engine::Rigidbody>().size());
}
BENCHMARK(TwentyRiflesFiring)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
