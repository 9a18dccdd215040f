/*
 * Moves weapon objects between the ground, the right hand and the holsters by re-parenting them in
 * the scene graph. A pick-up counts the weapons of its type already under the player, drops one
 * where the rules call for it and attaches the new one; a switch moves a weapon between hand and
 * holster. Every attachment goes through EquipWeapon and every drop through DropWeapon, which
 * keeps parent, layer and slot in step. The placement rules take the held weapon from the
 * context's CurrentWeapon, which this code never assigns, while a switch looks in the hand itself.
 */
#include "weapons/VHWeaponHandler.h"

#include <algorithm>
#include <string>

#include "enemies/CommonFunctions.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiRect.h"
#include "player/VHPlayerContext.h"
#include "weapons/VHPlayerInventory.h"
#include "weapons/VHUIActions.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace Varnhold::ThirdPersonController {
namespace {

constexpr float kDropImpulse = 100;  // N·s per second of frame: the drop's kick along the player's up

// A missing attachment point counts as an empty one, so callers need only one null check.
engine::SceneObject* ActiveChild(const engine::Transform* attachment) {
  return attachment ? CommonFunctions::GetActiveChildTransform(attachment->sceneObject()) : nullptr;
}

// Also null when the active child has no VHWeapon on its own object.
VHWeapon* WeaponIn(const engine::Transform* attachment) {
  engine::SceneObject* held = ActiveChild(attachment);
  return held ? held->GetComponent<VHWeapon>() : nullptr;
}

// An unknown layer name is logged and leaves the object on its old layer; the attach or drop goes
// on.
void PutOnLayer(engine::SceneObject& object, const std::string& layerName) {
  if (const std::optional<int> layer = ProjectOf(object.world()).layers().Find(layerName)) {
    object.SetLayer(*layer);
  } else {
    engine::Log::Error("VHWeaponHandler: the project has no layer \"" + layerName + "\"", &object);
  }
}

// Counts hand and holsters together, since both hang under the player. The item being picked up is
// not attached yet, so the result is the number carried before it. Each weapon found must have its
// Data set.
int CountCarried(const VHPlayerContext& context, VHWeaponType type) {
  const auto carried = context.Transform().sceneObject().GetComponentsInChildren<VHWeapon>();
  return static_cast<int>(std::count_if(carried.begin(), carried.end(), [&](const VHWeapon* weapon) {
    return weapon->Data->WeaponType == type;
  }));
}

void ShowCrossHair(VHPlayerContext& context, bool shown) {
  if (engine::UiRect* crossHair = context.CrossHair().CrossHair.Get()) {
    crossHair->sceneObject().SetActive(shown);
  }
}

}  // namespace

// CurrentPickUpItem must be set on entry. The count has to be taken before placing, because
// EquipWeapon puts the new weapon under the player.
void VHWeaponHandler::OnWeaponPickUP(VHPlayerContext& context) {
  engine::SceneObject& item = *context.CurrentPickUpItem;
  VHWeapon* weapon = item.GetComponent<VHWeapon>();
  if (weapon == nullptr) {
    engine::Log::Error("VHWeaponHandler: the pick-up item tagged \"Weapon\" carries no VHWeapon", &item);
    return;
  }
  const VHWeaponType type = weapon->Data->WeaponType;
  const int carried = CountCarried(context, type);
  const VHWeaponSlots& slots = context.WeaponSlots();
  if (type == VHWeaponType::Primary) {
    PlacePrimary(*weapon, carried, context);
  } else {
    PlaceSecondaryOrMelee(*weapon, carried,
                          type == VHWeaponType::Secondary ? slots.SecondarySlot.Get() : slots.MeleeSlot.Get(),
                          context);
  }
}

// With none or one primary carried, the new one goes to the free hand, or to the holster of its
// slot when the hand is busy. With two or more, one weapon is dropped to make room.
void VHWeaponHandler::PlacePrimary(VHWeapon& weapon, int carried, VHPlayerContext& context) {
  const VHWeaponData& data = *weapon.Data;
  const VHWeaponSlots& slots = context.WeaponSlots();
  const VHWeapon* held = context.CurrentWeapon.Get();
  if (carried == 0) {
    if (held == nullptr) {
      EquipWeapon(weapon, data.WeaponHandPosition, *slots.RightHandReference, WeaponSlot::First, context);
    } else {
      EquipWeapon(weapon, data.WeaponSlotPosition, *slots.PrimarySlot1, WeaponSlot::First, context);
    }
  } else if (carried == 1) {
    if (held == nullptr) {
      EquipWeapon(weapon, data.WeaponHandPosition, *slots.RightHandReference, WeaponSlot::Second, context);
    } else {
      EquipWeapon(weapon, data.WeaponSlot2Position, *slots.PrimarySlot2, WeaponSlot::Second, context);
    }
  } else if (held == nullptr) {
    DropHeldIn(slots.PrimarySlot1.Get(), context);
    EquipWeapon(weapon, data.WeaponSlotPosition, *slots.PrimarySlot1, WeaponSlot::First, context);
  } else {
    // Whatever is in the hand goes, a secondary or melee weapon too: the new primary takes its place.
    const WeaponSlot noted = held->WeaponSlot;
    // The slot has to be read before this call, because DropWeapon resets it to None. A held
    // weapon in slot First hands that slot on; any other value, None included, gives the new
    // primary Second.
    DropHeldIn(slots.RightHandReference.Get(), context);
    EquipWeapon(weapon, data.WeaponHandPosition, *slots.RightHandReference,
                noted == WeaponSlot::First ? WeaponSlot::First : WeaponSlot::Second, context);
  }
}

// A second weapon of the type replaces the one carried, and only while something is in the hand.
// With a pistol as the held secondary and its holster empty, a new secondary drops the pistol and
// takes the hand; with a primary held and the pistol holstered, the swap happens in the holster.
void VHWeaponHandler::PlaceSecondaryOrMelee(VHWeapon& weapon, int carried, engine::Transform* holster,
                                            VHPlayerContext& context) {
  const VHWeaponData& data = *weapon.Data;
  engine::Transform& hand = *context.WeaponSlots().RightHandReference;
  const VHWeapon* held = context.CurrentWeapon.Get();
  if (carried != 1) {
    if (held == nullptr) {
      EquipWeapon(weapon, data.WeaponHandPosition, hand, WeaponSlot::None, context);
    } else {
      EquipWeapon(weapon, data.WeaponSlotPosition, *holster, WeaponSlot::None, context);
    }
    return;
  }
  if (held == nullptr) {
    return;  // the one carried is holstered and the hand is free: the item stays where it lies
  }
  if (ActiveChild(holster) != nullptr) {
    DropHeldIn(holster, context);
    EquipWeapon(weapon, data.WeaponSlotPosition, *holster, WeaponSlot::None, context);
  } else if (held->Data->WeaponType == data.WeaponType) {
    DropHeldIn(&hand, context);
    EquipWeapon(weapon, data.WeaponHandPosition, hand, WeaponSlot::None, context);
  }
}

void VHWeaponHandler::DropHeldIn(engine::Transform* attachment, VHPlayerContext& context) {
  if (engine::SceneObject* held = ActiveChild(attachment)) {
    DropWeapon(context, *held);
  }
}

// Serves pick-ups, holstering and drawing alike, so a switch also clears the pending pick-up item
// and hides its prompt.
void VHWeaponHandler::EquipWeapon(VHWeapon& currentPickUpWeapon, const VHWeaponPositionData& data,
                                  engine::Transform& parent, WeaponSlot slot, VHPlayerContext& context) {
  engine::SceneObject& object = currentPickUpWeapon.sceneObject();
  object.transform().SetParent(&parent, false);
  currentPickUpWeapon.RemoveRigidBody();
  currentPickUpWeapon.WeaponSlot = slot;
  PutOnLayer(object, "Weapon");
  // The placement is local to the attachment point, so it is set once the new parent is in place.
  object.transform().SetLocalPosition(data.Position);
  object.transform().SetLocalRotation(data.LocalRotation());
  context.CurrentPickUpItem = nullptr;
  VHUIActions::ShowItemPickUp.Raise(false, {}, std::string());
  context.UpdateAmmo(currentPickUpWeapon);
  // The animator follows only the weapon that goes into the hand; a holstered one leaves its index
  // alone.
  if (&parent == context.WeaponSlots().RightHandReference.Get()) {
    context.SetAnimator(currentPickUpWeapon.Data->WeaponIndex);
  }
}

void VHWeaponHandler::DropWeapon(VHPlayerContext& context, engine::SceneObject& weaponToDrop) {
  if (VHWeapon* weapon = weaponToDrop.GetComponent<VHWeapon>()) {
    weapon->WeaponSlot = WeaponSlot::None;
  }
  // Keeps the world placement, so the weapon falls from where it was carried.
  weaponToDrop.transform().SetParent(nullptr, true);
  PutOnLayer(weaponToDrop, "ItemPickUp");
  // RemoveRigidBody took the body away when the weapon was equipped, so a dropped one needs a new
  // body to fall.
  auto& body = weaponToDrop.AddComponent<engine::Rigidbody>();
  // The kick scales with the frame time: at 0.02 s it is 100 * 0.02 = 2 N·s.
  body.AddForce(context.Transform().up() * kDropImpulse * weaponToDrop.world().clock().deltaTime(),
                engine::ForceKind::Impulse);
}

// More than a getter: each call raises the HUD event and sets the crosshair's visibility.
engine::Ref<VHWeapon> VHWeaponHandler::GetCurrentWeapon(VHPlayerContext& context) {
  VHWeapon* weapon = WeaponIn(context.WeaponSlots().RightHandReference.Get());
  if (weapon == nullptr) {
    ShowCrossHair(context, false);
    VHUIActions::SetWeaponUI.Raise(false);
    return nullptr;
  }
  VHUIActions::SetWeaponUI.Raise(true);
  ShowCrossHair(context, weapon->Data->WeaponType != VHWeaponType::Melee);
  return weapon;
}

// One call either holsters or draws, so changing weapons takes two. With the First primary in the
// hand, index 2 does nothing; index 1 holsters it, and a later call with 2 draws the other.
void VHWeaponHandler::OnWeaponSwitch(VHPlayerContext& context, int index) {
  const VHWeaponSlots& slots = context.WeaponSlots();
  const engine::Ref<VHWeapon> held = GetCurrentWeapon(context);
  if (!held) {
    const std::array<engine::Transform*, 4> holsters = {slots.PrimarySlot1.Get(), slots.PrimarySlot2.Get(),
                                                        slots.SecondarySlot.Get(), slots.MeleeSlot.Get()};
    // Checked before the lookup because index - 1 addresses the four-element array.
    if (index < 1 || index > 4) {
      return;
    }
    // The drawn weapon keeps its slot, which tells a later holstering where it belongs.
    if (VHWeapon* drawn = WeaponIn(holsters[static_cast<std::size_t>(index - 1)])) {
      EquipWeapon(*drawn, drawn->Data->WeaponHandPosition, *slots.RightHandReference, drawn->WeaponSlot,
                  context);
    }
    return;
  }
  VHWeapon& weapon = *held;
  const VHWeaponData& data = *weapon.Data;
  if (index == 1 && weapon.WeaponSlot == WeaponSlot::First) {
    EquipWeapon(weapon, data.WeaponSlotPosition, *slots.PrimarySlot1, WeaponSlot::First, context);
  } else if (index == 2 && weapon.WeaponSlot == WeaponSlot::Second) {
    EquipWeapon(weapon, data.WeaponSlot2Position, *slots.PrimarySlot2, WeaponSlot::Second, context);
  } else if (index == 3 && data.WeaponType == VHWeaponType::Secondary) {
    EquipWeapon(weapon, data.WeaponSlotPosition, *slots.SecondarySlot, weapon.WeaponSlot, context);
  } else if (index == 4 && data.WeaponType == VHWeaponType::Melee) {
    EquipWeapon(weapon, data.WeaponSlotPosition, *slots.MeleeSlot, weapon.WeaponSlot, context);
  }
}

void VHWeaponHandler::OnMagIn(VHPlayerContext& context) {
  VHWeapon* weapon = context.CurrentWeapon.Get();
  if (weapon == nullptr) {
    return;
  }
  const VHWeaponData& data = *weapon->Data;
  VHPlayerInventory& inventory = context.Inventory();
  const int have = inventory.GetAmmo(data.AmmoType);
  // Negative when the magazine is overfull. With MagSize 30, 12 loaded and 10 in stock, need is 18
  // and moved 10, leaving 22 and 0. With 35 loaded, need and moved are -5, leaving 30 and 15.
  const int need = data.MagSize - weapon->CurrentAmmo();
  const int moved = std::min(have, need);
  weapon->AddAmmo(moved);
  // Passes the amount left in stock, not the amount moved.
  inventory.UpdateItem(
      VHItem{.ItemName = data.AmmoType, .ItemType = VHItemType::Bullet, .ItemAmount = have - moved});
  context.UpdateAmmo(*weapon);
}

}  // namespace Varnhold::ThirdPersonController
