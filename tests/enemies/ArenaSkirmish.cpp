#include "tests/enemies/ArenaSkirmish.h"

#include <array>
#include <cmath>
#include <memory>

#include "enemies/AIEnemy.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/PlayerHealth.h"

namespace enemy_test {
namespace {

constexpr float kRowStart = -28;     // metres: x of the first enemy of a row
constexpr float kRowSpacing = 1.8f;  // metres between enemies of a row
constexpr float kShooterRow = 2;     // z of the shooters' row
constexpr float kJumperRow = 12;     // z of the jumpers' row, just south of the yard
constexpr double kStopSeconds = 4;   // how long the player stays at each stop

// Ground south of the yard, the west platform, across the gap, the east platform, and back down.
constexpr std::array<engine::Vector3, 6> kTour{
    {{-20, 0, 17}, {-26, 1, 35}, {-13, 1, 35}, {-26, 1, 25}, {-13, 1, 25}, {-18, 0, 14}}};

void Row(engine::World& world, const char* templatePath, float z, float heading, int count,
         engine::SceneObject* target) {
  const std::shared_ptr<engine::SceneObject> original =
      engine::AssetsOf(world).Load<engine::SceneObject>(templatePath);
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 feet(kRowStart + kRowSpacing * static_cast<float>(i), 0, z);
    engine::SceneObject& enemy =
        engine::Instantiate(world, *original, feet, engine::math::Euler(0, heading, 0));
    if (AIEnemy* jumper = enemy.GetComponent<AIEnemy>()) {
      jumper->target = target;
    }
  }
}

}  // namespace

void AddShootersAndJumpers(engine::World& world, PlayerHealth& player, int perKind) {
  Row(world, "templates/enemies/Shooter.json", kShooterRow, 0, perKind, nullptr);
  Row(world, "templates/enemies/Jumper.json", kJumperRow, 0, perKind, &player.sceneObject());
}

engine::Vector3 TourStop(double seconds) {
  const auto stop = static_cast<std::size_t>(std::floor(seconds / kStopSeconds)) % kTour.size();
  return kTour[stop];
}

void FollowTour(engine::World& world, PlayerHealth& player) {
  const double now = world.clock().time();
  const engine::Vector3 stop = TourStop(now);
  if (stop != TourStop(now - world.clock().deltaTime())) {
    player.transform().SetPosition(stop);
  }
}

}  // namespace enemy_test
