/*
 * Builds the computer player's view of one frame in two stages: Gather collects components from
 * the active objects, then the Find functions and Outcome filter them into a BotView. Nothing is
 * kept between calls, so the results are only as fresh as the last Look. Without a player the
 * second stage is skipped. EnemyOf and LiveEnemyOf stand apart from this and classify a single
 * object, such as one met by a ray.
 */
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

// The first component in visiting order wins, and once it is found later objects are not searched.
template <class T>
void KeepFirst(T*& first, engine::SceneObject& object) {
  if (first == nullptr) {
    first = object.GetComponent<T>();
  }
}

template <class T>
void KeepAll(std::vector<T*>& all, engine::SceneObject& object) {
  // One object may carry several components of the type, and each gets its own entry.
  for (T* component : object.GetComponents<T>()) {
    all.push_back(component);
  }
}

// Both tests are needed for a live enemy: health at zero rules it out even if isDead is still
// false.
bool IsAlive(const Health& health) {
  return !health.isDead() && health.CurrrentHealth > 0;
}

}  // namespace

BotView BotPerception::Look(engine::World& world) {
  // One walk of the hierarchy gathers everything: the bot looks every frame, and a walk per kind
  // of thing cost more than the rest of a quiet level's frame.
  const Sightings seen = Gather(world);
  BotView view;
  view.player = seen.player;
  // The view then keeps its defaults: empty lists and the outcome Playing, whatever the goal or
  // the timer says.
  if (view.player == nullptr) {
    return view;
  }
  // May be null for a player without this component; Outcome checks for it. It must be set before
  // Outcome runs, which reads it from the view.
  view.health = view.player->sceneObject().GetComponent<PlayerHealth>();
  FindEnemies(seen, view);
  FindPickUps(world, seen, view);
  FindGoal(seen, view);
  view.outcome = Outcome(seen, view);
  return view;
}

BotPerception::Sightings BotPerception::Gather(engine::World& world) {
  Sightings seen;
  world.VisitHierarchy([&](engine::SceneObject& object) {
    if (!object.activeInTree()) {
      return;
    }
    KeepFirst(seen.player, object);
    KeepFirst(seen.quota, object);
    KeepFirst(seen.goal, object);
    KeepFirst(seen.timer, object);
    KeepAll(seen.healths, object);
    KeepAll(seen.weapons, object);
    KeepAll(seen.ammo, object);
    KeepAll(seen.healthItems, object);
  });
  return seen;
}

// The tag is tested on the object that holds the health, not on the part passed in, so an untagged
// limb still leads to its enemy.
const Health* BotPerception::EnemyOf(const engine::SceneObject* object) {
  const Health* health = object ? object->GetComponentInParent<Health>() : nullptr;
  return health && health->sceneObject().CompareTag(kEnemyTag) ? health : nullptr;
}

const Health* BotPerception::LiveEnemyOf(const engine::SceneObject* object) {
  const Health* health = EnemyOf(object);
  return health && IsAlive(*health) ? health : nullptr;
}

void BotPerception::FindEnemies(const Sightings& seen, BotView& view) {
  for (const Health* health : seen.healths) {
    engine::SceneObject& object = health->sceneObject();
    if (!object.CompareTag(kEnemyTag) || !IsAlive(*health)) {
      continue;
    }
    const engine::Vector3 feet = object.transform().position();
    // The chest is straight up in world space, however the enemy leans: feet at height 2 give an
    // aim point at 3.15.
    view.enemies.push_back({&object, health, feet, feet + engine::Vector3(0, kChestHeight, 0)});
  }
}

void BotPerception::FindPickUps(engine::World& world, const Sightings& seen, BotView& view) {
  const engine::Transform& player = view.player->transform();
  // If the project has no such layer, no weapon counts as lying about; ammo and health items are
  // still listed.
  const std::optional<int> pickUpLayer = engine::ProjectOf(world).layers().Find(kPickUpLayer);
  for (const VHWeapon* weapon : seen.weapons) {
    engine::SceneObject& object = weapon->sceneObject();
    // The layer alone does not decide: a weapon below the player in the hierarchy is being
    // carried, even on the pick-up layer.
    const bool lying = pickUpLayer && object.layer() == *pickUpLayer && !object.transform().IsChildOf(player);
    if (lying && weapon->Data) {
      view.pickUps.push_back(
          {&object, object.transform().position(), BotPickUpKind::Weapon, weapon->Data->AmmoType});
    }
  }
  for (VHPickUpAmmo* ammo : seen.ammo) {
    engine::SceneObject& object = ammo->sceneObject();
    // The item name goes in as the ammo type, the field that holds AmmoType for weapons, so the
    // two are compared as equal strings.
    view.pickUps.push_back(
        {&object, object.transform().position(), BotPickUpKind::Ammo, ammo->GetItemName()});
  }
  for (const HealthItems* item : seen.healthItems) {
    // A disabled item is passed over even though its object is active. Health has no ammo type, so
    // that field stays empty.
    if (item->enabled()) {
      engine::SceneObject& object = item->sceneObject();
      view.pickUps.push_back({&object, object.transform().position(), BotPickUpKind::Health, {}});
    }
  }
}

// A quota takes precedence: in a level with both a quota and a goal object, goalPad stays empty.
void BotPerception::FindGoal(const Sightings& seen, BotView& view) {
  view.enemyQuota = seen.quota != nullptr;
  if (!view.enemyQuota && seen.goal) {
    view.goalPad = seen.goal->transform().position();
  }
}

// The order settles ties: reaching the goal in the frame in which the time runs out still counts
// as won, and dying then counts as died. Unfinished is never returned here, since a single frame
// cannot show that the run has ended.
BotOutcome BotPerception::Outcome(const Sightings& seen, const BotView& view) {
  if (seen.goal && seen.goal->isCompleted) {
    return BotOutcome::Won;
  }
  if (view.health && view.health->isDead()) {
    return BotOutcome::Died;
  }
  if (seen.timer && seen.timer->remaining() <= 0) {
    return BotOutcome::TimeUp;
  }
  return BotOutcome::Playing;
}

}  // namespace varnhold_app
