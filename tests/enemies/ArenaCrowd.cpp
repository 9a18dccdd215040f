#include "tests/enemies/ArenaCrowd.h"

#include <memory>
#include <vector>

#include "enemies/AI.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/PlayerHealth.h"

namespace enemy_test {
namespace {

constexpr float kRowStart = -25;     // metres: x of the first enemy of a row
constexpr float kRowSpacing = 5.5f;  // metres between enemies of a row
constexpr float kSouthRow = -23;     // z of the patrollers' row, inside the south wall
constexpr float kNorthRow = 41;      // z of the brawlers' row, inside the north wall
constexpr float kCrowdSight = 80;    // metres: a patroller of the crowd sees across the arena, corner to corner
constexpr float kAllAround = 360;    // degrees

void Row(engine::World& world, const char* templatePath, float z, float heading, int count,
         const std::vector<engine::Ref<engine::SceneObject>>& patrolPoints) {
  const std::shared_ptr<engine::SceneObject> original =
      engine::AssetsOf(world).Load<engine::SceneObject>(templatePath);
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 feet(kRowStart + kRowSpacing * static_cast<float>(i % 10), 0,
                               z + (heading == 0 ? 1.5f : -1.5f) * static_cast<float>(i / 10));
    engine::SceneObject& enemy =
        engine::Instantiate(world, *original, feet, engine::math::Euler(0, heading, 0));
    if (AI* patroller = enemy.GetComponent<AI>()) {
      patroller->patrolPoint = patrolPoints;
      patroller->range = kCrowdSight;
      patroller->angle = kAllAround;
    }
  }
}

std::vector<engine::Ref<engine::SceneObject>> PatrolPoints(engine::World& world) {
  std::vector<engine::Ref<engine::SceneObject>> points;
  if (engine::SceneObject* group = world.Find("Patrol Points")) {
    for (engine::Transform* point : group->transform().children()) {
      points.emplace_back(&point->sceneObject());
    }
  }
  return points;
}

}  // namespace

void FillArena(engine::World& world, int perKind) {
  const std::vector<engine::Ref<engine::SceneObject>> points = PatrolPoints(world);
  Row(world, "templates/enemies/Patroller.json", kSouthRow, 0, perKind, points);
  Row(world, "templates/enemies/Brawler.json", kNorthRow, 180, perKind, points);
}

void KeepPlayerAlive(PlayerHealth& player) {
  player.currentHealth = player.maxHealth;
}

}  // namespace enemy_test
