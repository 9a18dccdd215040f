/*
 * Puts weapons on the ground of the player yard, has the player's own event handlers take or
 * switch them, and reads the outcome back. Items come either from code or from shipped templates,
 * and pass through the player's context into the equip event. Each action ends with a frame, so a
 * test can look at the result straight away. Meanwhile the journal collects the HUD events in the
 * order they are raised.
 */
#include "tests/weapons/ArmedYard.h"

#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/VHUIActions.h"

namespace weapon_test {

using namespace Varnhold::ThirdPersonController;

// The events are static and outlive any one journal, so each handler is registered under `this`
// and the destructor has to take all three off again.
HudJournal::HudJournal() {
  VHUIActions::SetPrimaryWeaponUI.Add(this, &HudJournal::OnPanel);
  VHUIActions::ShowItemPickUp.Add(this, &HudJournal::OnPrompt);
  VHUIActions::SetWeaponUI.Add(this, &HudJournal::OnWeaponUi);
}

HudJournal::~HudJournal() {
  VHUIActions::SetPrimaryWeaponUI.RemoveAll(this);
  VHUIActions::ShowItemPickUp.RemoveAll(this);
  VHUIActions::SetWeaponUI.RemoveAll(this);
}

void HudJournal::OnPanel(int index, engine::AssetRef<engine::Sprite> /*image*/, int currentAmmo,
                         int totalAmmo) {
  panels.push_back({index, currentAmmo, totalAmmo});
}

void HudJournal::OnPrompt(bool state, engine::AssetRef<engine::Sprite> /*image*/,
                          std::optional<std::string> /*name*/) {
  prompts.push_back(state);
}

void HudJournal::OnWeaponUi(bool state) {
  weaponPanelsShown = state;
}

// The journal member is built before this body runs, so it already listens while the yard settles.
// Tests that need an empty log must clear it.
ArmedYard::ArmedYard() : yard(R"(["Shooter"])") {
  yard.Settle();
}

engine::SceneObject& ArmedYard::Weapon(const std::string& name, const WeaponKind& kind) {
  auto data = std::make_shared<VHWeaponData>();
  data->WeaponName = name;
  data->WeaponType = kind.type;
  data->FireType = kind.fire;
  data->MagSize = kind.magSize;
  data->WeaponIndex = kind.weaponIndex;
  data->AmmoType = kind.ammoType;
  data->Range = 2;
  data->WeaponHandPosition.Position = {0, 0.05f, 0.1f};
  data->WeaponSlotPosition.Position = {0, 0.1f, -0.15f};
  data->WeaponSlot2Position.Position = {0.1f, 0.1f, -0.15f};
  engine::World& world = yard.game.world();
  engine::SceneObject& item =
      yard.game.test.Create(name, engine::Vector3(1.0f + static_cast<float>(made_++), 0.2f, 3));
  item.SetTag("Weapon");
  item.SetLayer(*ProjectOf(world).layers().Find("ItemPickUp"));
  item.AddComponent<engine::BoxCollider>();
  item.AddComponent<engine::Rigidbody>();
  item.AddComponent<VHWeapon>().Data = engine::AssetRef<VHWeaponData>(data, "test/" + name);
  yard.game.Step();
  return item;
}

// Loading hands back no object, so the weapon is found by its place: a root object with a VHWeapon
// within a millimetre of `position`. Two weapons must not be loaded at one spot, as the last match
// would win. The search comes before the frame, which could let the item move.
engine::SceneObject& ArmedYard::Shipped(const std::string& templatePath, const engine::Vector3& position) {
  const std::string id = "shipped" + std::to_string(made_++);
  yard.game.Load(engine::Json{
      {"objects",
       engine::Json::array(
           {{{"template", templatePath}, {"id", id}, {"position", {position.x, position.y, position.z}}}})}});
  engine::SceneObject* item = nullptr;
  yard.game.world().VisitHierarchy([&](engine::SceneObject& object) {
    if (object.GetComponent<VHWeapon>() && object.transform().parent() == nullptr &&
        glm::distance(object.transform().position(), position) < 1e-3f) {
      item = &object;
    }
  });
  if (item == nullptr) {
    throw std::runtime_error("no weapon from " + templatePath);
  }
  yard.game.Step();
  return *item;
}

void ArmedYard::CarryAllFour() {
  carried["A"] = &Shipped("templates/weapons/KestrelRifle.json", {3, 0.1f, 3});
  carried["B"] = &Shipped("templates/weapons/WardenRifle.json", {4, 0.1f, 3});
  carried["P"] = &Shipped("templates/weapons/SparrowPistol.json", {5, 0.1f, 3});
  carried["K"] = &Shipped("templates/weapons/FieldKnife.json", {6, 0.1f, 3});
  // The order is spelled out because it decides which rifle comes first. Walking the map instead
  // would go by key and take K before P.
  for (const char* name : {"A", "B", "P", "K"}) {
    PickUp(*carried[name]);
  }
}

void ArmedYard::PickUp(engine::SceneObject& item) {
  // OnItemEquip() has no parameter, so the item must be in the context before the call.
  yard.context().CurrentPickUpItem = item;
  yard.root().OnItemEquip();
  yard.game.Step();
}

void ArmedYard::SwitchEvent(int index) {
  yard.root().OnWeaponSwitch(index);
  yard.game.Step();
}

// Looks at the direct parent only; an item without one counts as lying on the ground.
std::string ArmedYard::WhereIs(const engine::SceneObject& item) {
  const engine::Transform* parent = item.transform().parent();
  return parent ? parent->sceneObject().name() : "ground";
}

VHWeapon& ArmedYard::WeaponOf(const engine::SceneObject& item) {
  return *item.GetComponent<VHWeapon>();
}

float ArmedYard::WeaponIndexParameter() const {
  return yard.animator().GetFloat("WeaponIndex");
}

// A state also counts while layer 1 is still blending into it, so tests need not wait for the
// transition to end.
bool ArmedYard::WeaponLayerPlays(const std::string& state) const {
  return yard.animator().GetCurrentStateInfo(1).IsName(state) ||
         yard.animator().GetNextStateInfo(1).IsName(state);
}

}  // namespace weapon_test
