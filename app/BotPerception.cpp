#include "app/BotPerception.h"

#include "enemies/EnemyQuota.h"
#include "enemies/Health.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "frontend/LevelGoal.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/HealthItems.h"
#include "gameplay/PlayerHealth.h"
#include "player/VHThirdPersonController.h"
#include "weapons/VHPickUpAmmo.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace varnhold_app {
namespace {

using Varnhold::ThirdPersonController::VHPickUpAmmo;
using Varnhold::ThirdPersonController::VHThirdPersonController;
using Varnhold::ThirdPersonController::VHWeapon;

constexpr float kChestHeight = 1.15f;  // metres above an enemy's feet that its body is aimed at
constexpr const char* kEnemyTag = "Enemy";
constexpr const char* kPickUpLayer = "ItemPickUp";

bool IsAlive(const Health& health) {
  return !health.isDead() && health.CurrrentHealth > 0;
}

}  // namespace

BotView BotPerception::Look(engine::World& world) {
  BotView view;
  view.player = world.FindFirst<VHThirdPersonController>();
  if (view.player == nullptr) {
    return view;
  }
  view.health = view.player->sceneObject().GetComponent<PlayerHealth>();
  FindEnemies(world, view);
  FindPickUps(world, view);
  FindGoal(world, view);
  view.outcome = Outcome(world, view);
  return view;
}

const Health* BotPerception::EnemyOf(const engine::SceneObject* object) {
  const Health* health = object ? object->GetComponentInParent<Health>() : nullptr;
  return health && health->sceneObject().CompareTag(kEnemyTag) ? health : nullptr;
}

const Health* BotPerception::LiveEnemyOf(const engine::SceneObject* object) {
  const Health* health = EnemyOf(object);
  return health && IsAlive(*health) ? health : nullptr;
}

void BotPerception::FindEnemies(engine::World& world, BotView& view) {
  for (const Health* health : world.FindAll<Health>()) {
    engine::SceneObject& object = health->sceneObject();
    if (!object.CompareTag(kEnemyTag) || !IsAlive(*health)) {
      continue;
    }
    const engine::Vector3 feet = object.transform().position();
    view.enemies.push_back({&object, health, feet, feet + engine::Vector3(0, kChestHeight, 0)});
  }
}

void BotPerception::FindPickUps(engine::World& world, BotView& view) {
  const engine::Transform& player = view.player->transform();
  const std::optional<int> pickUpLayer = engine::ProjectOf(world).layers().Find(kPickUpLayer);
  for (VHWeapon* weapon : world.FindAll<VHWeapon>()) {
    engine::SceneObject& object = weapon->sceneObject();
    const bool lying = pickUpLayer && object.layer() == *pickUpLayer && !object.transform().IsChildOf(player);
    if (lying && weapon->Data) {
      view.pickUps.push_back(
          {&object, object.transform().position(), BotPickUpKind::Weapon, weapon->Data->AmmoType});
    }
  }
  for (VHPickUpAmmo* ammo : world.FindAll<VHPickUpAmmo>()) {
    engine::SceneObject& object = ammo->sceneObject();
    view.pickUps.push_back(
        {&object, object.transform().position(), BotPickUpKind::Ammo, ammo->GetItemName()});
  }
  for (HealthItems* item : world.FindAll<HealthItems>()) {
    if (item->enabled()) {
      engine::SceneObject& object = item->sceneObject();
      view.pickUps.push_back({&object, object.transform().position(), BotPickUpKind::Health, {}});
    }
  }
}

void BotPerception::FindGoal(engine::World& world, BotView& view) {
  view.enemyQuota = world.FindFirst<EnemyQuota>() != nullptr;
  if (view.enemyQuota) {
    return;
  }
  if (const LevelGoal* goal = world.FindFirst<LevelGoal>()) {
    view.goalPad = goal->transform().position();
  }
}

BotOutcome BotPerception::Outcome(engine::World& world, const BotView& view) {
  const LevelGoal* goal = world.FindFirst<LevelGoal>();
  if (goal && goal->isCompleted) {
    return BotOutcome::Won;
  }
  if (view.health && view.health->isDead()) {
    return BotOutcome::Died;
  }
  const CountdownTimer* timer = world.FindFirst<CountdownTimer>();
  if (timer && timer->remaining() <= 0) {
    return BotOutcome::TimeUp;
  }
  return BotOutcome::Playing;
}

}  // namespace varnhold_app
