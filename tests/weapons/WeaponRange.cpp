/*
 * Builds a small world for weapon tests and fills it on request. The constructor registers the
 * engine's and the game's parts; after that, tests ask for rifles, walls, layer masks and a
 * TriggerFinger that fires a weapon frame by frame. Player makes the crosshair and the player once
 * and keeps them, and both Rifle and CrossHair go through it, so a test need not call it first.
 */
#include "tests/weapons/WeaponRange.h"

#include <memory>

#include "enemies/EnemyRegistration.h"
#include "engine/anim/AnimationRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistration.h"
#include "gameplay/GameplayRegistration.h"
#include "player/PlayerRegistration.h"
#include "weapons/WeaponRegistration.h"

namespace weapon_test {

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHThirdPersonController;
using Varnhold::ThirdPersonController::VHWeapon;
using Varnhold::ThirdPersonController::VHWeaponData;

// Turns the held flag into Fire calls. Auto fires in each frame while held, so any spacing between
// shots is up to Fire; Semi fires only in the frame where held goes from false to true; other fire
// types do nothing.
void TriggerFinger::OnFrame() {
  const bool pressed = held && !wasHeld_;
  // Updated before the early return, so a press counts as used even with no weapon set. A Semi
  // weapon handed over while held is already true waits for a release and a new press.
  wasHeld_ = held;
  if (!weapon || !held || !weapon->Data) {
    return;
  }
  if (weapon->Data->FireType == FireType::Auto || (weapon->Data->FireType == FireType::Semi && pressed)) {
    weapon->Fire(aimPoint, damageLayer);
  }
}

WeaponRange::WeaponRange(float frameTime) : frameTime_(frameTime) {
  engine::World& w = world();
  engine::RegisterPhysics(w);
  engine::RegisterAnimation(w);
  engine::RegisterRender(w);
  engine::RegisterUi(w);
  engine::RegisterAudio(w);
  RegisterPlayer(w);
  RegisterGameplay(w);
  RegisterEnemies(w);
  RegisterWeapons(w);
}

VHThirdPersonController& WeaponRange::Player() {
  // Later calls return the same player, so a test's changes to the crosshair settings last across
  // calls.
  if (player_) {
    return *player_;
  }
  engine::SceneObject& screen = test.Create("Screen");
  screen.AddComponent<engine::Canvas>();
  screen.AddComponent<engine::UiRect>();
  engine::SceneObject& crossHair = test.Create("CrossHair");
  crossHair.transform().SetParent(&screen.transform());
  auto& element = crossHair.AddComponent<engine::UiRect>();

  auto& root = test.Create("Player").AddComponent<VHThirdPersonController>();
  // The controller itself is switched off; what the range uses of it is its Context, which holds
  // the crosshair settings.
  root.SetEnabled(false);
  auto& settings = root.Context().CrossHair();
  settings.CrossHair = &element;
  settings.MinSpread = kMinSpread;
  settings.MaxSpread = kMaxSpread;
  // The spread starts at its widest value, not at the minimum.
  settings.CrossHairSpread = kMaxSpread;
  player_ = &root;
  return root;
}

Varnhold::ThirdPersonController::CrossHairSettings& WeaponRange::CrossHair() {
  return Player().Context().CrossHair();
}

// Makes a new copy of the template on each call, after making sure that a player exists. The
// template must carry a VHWeapon and a Rigidbody, since both are dereferenced unchecked.
VHWeapon& WeaponRange::Rifle(const engine::Vector3& position,
                             const std::function<void(VHWeaponData&)>& tune) {
  (void)Player();
  const auto original = AssetsOf(world()).Load<engine::SceneObject>("templates/Rifle.json");
  engine::SceneObject& copy = engine::Instantiate(world(), *original, position, engine::math::Identity());
  VHWeapon& weapon = *copy.GetComponent<VHWeapon>();
  copy.GetComponent<engine::Rigidbody>()->SetKinematic(true);  // on a rack, not falling
  if (tune) {
    // Tuning works on a copy of the data, so the loaded data and other rifles that use it keep
    // their values. Without tune the rifle keeps the data it came with.
    auto data = std::make_shared<VHWeaponData>(*weapon.Data);
    tune(*data);
    weapon.Data = engine::AssetRef<VHWeaponData>(data, "data/Rifle.json (tuned)");
  }
  return weapon;
}

// The finger only points at the weapon, which must outlive its use. Nothing here sets held or
// damageLayer; that is left to the test.
TriggerFinger& WeaponRange::Finger(VHWeapon& weapon, const engine::Vector3& aimPoint) {
  auto& finger = test.Create("Finger").AddComponent<TriggerFinger>();
  finger.weapon = &weapon;
  finger.aimPoint = aimPoint;
  return finger;
}

engine::SceneObject& WeaponRange::Wall(const std::string& name, const engine::Vector3& center,
                                       const engine::Vector3& size,
                                       const std::optional<std::string>& material, const std::string& layer) {
  engine::SceneObject& wall = test.Create(name, center);
  // The layer name must exist in the project settings, because the result of Find is dereferenced
  // unchecked.
  wall.SetLayer(*ProjectOf(world()).layers().Find(layer));
  auto& box = wall.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  if (material) {
    // Each wall gets its own material object, so two walls of one material share the name but not
    // the instance.
    box.SetSharedMaterial(engine::AssetRef<engine::PhysicMaterial>(
        std::make_shared<engine::PhysicMaterial>(*material, engine::PhysicMaterial::kDefaultFriction, 0.0f),
        "materials/" + *material));
  }
  return wall;
}

engine::LayerMask WeaponRange::Mask(const std::vector<std::string>& layers) {
  engine::LayerMask mask;
  for (const std::string& layer : layers) {
    // The bits are combined with OR, so the order of the names does not matter and a repeated name
    // changes nothing.
    mask.bits |= engine::LayerMask::Of(*ProjectOf(world()).layers().Find(layer)).bits;
  }
  return mask;
}

// Collects exact name matches in the order of the visit; the list is empty if there are none. The
// world keeps the objects, so the pointers are good only while those exist.
std::vector<engine::SceneObject*> WeaponRange::Named(const std::string& name) {
  std::vector<engine::SceneObject*> found;
  world().VisitHierarchy([&](engine::SceneObject& object) {
    if (object.name() == name) {
      found.push_back(&object);
    }
  });
  return found;
}

}  // namespace weapon_test
