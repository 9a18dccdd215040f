#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "tests/player/PlayerYard.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace weapon_test {

// What a test weapon is; the rest of its data stays zero.
struct WeaponKind {
  Varnhold::ThirdPersonController::VHWeaponType type = Varnhold::ThirdPersonController::VHWeaponType::Primary;
  Varnhold::ThirdPersonController::FireType fire = Varnhold::ThirdPersonController::FireType::Auto;
  int magSize = 30;
  int weaponIndex = 1;
  std::string ammoType = "Rifle rounds";
};

// The HUD events as the player's weapon code raises them, in order.
class HudJournal {
 public:
  struct Panel {
    int index;
    int currentAmmo;
    int totalAmmo;
    friend bool operator==(const Panel&, const Panel&) = default;
  };

  HudJournal();
  ~HudJournal();
  HudJournal(const HudJournal&) = delete;
  HudJournal& operator=(const HudJournal&) = delete;

  std::vector<Panel> panels;
  std::vector<bool> prompts;              // ShowItemPickUp's state
  std::optional<bool> weaponPanelsShown;  // the last SetWeaponUI

 private:
  void OnPanel(int index, engine::AssetRef<engine::Sprite> image, int currentAmmo, int totalAmmo);
  void OnPrompt(bool state, engine::AssetRef<engine::Sprite> image, std::optional<std::string> name);
  void OnWeaponUi(bool state);
};

// The player template with the Shooter ability in the player yard, and weapons made in code that
// lie on the ground as pick-up items until the player takes them.
class ArmedYard {
 public:
  ArmedYard();

  // A weapon item lying `metres` ahead of the player (tag "Weapon", layer "ItemPickUp").
  engine::SceneObject& Weapon(const std::string& name, const WeaponKind& kind = {});
  // A shipped template ("templates/weapons/KestrelRifle.json") lying at `position`.
  engine::SceneObject& Shipped(const std::string& templatePath, const engine::Vector3& position);
  // The four shipped weapons carried: the Kestrel rifle (First) in the hand, the Warden rifle
  // (Second), the pistol and the knife holstered.
  void CarryAllFour();
  // The pick-up action as the pick-up animation's equip event runs it, then one frame.
  void PickUp(engine::SceneObject& item);
  // The switch animation's holster or draw event for holster number `index`, then one frame.
  void SwitchEvent(int index);
  // The name of the attachment point holding `item`, or "ground".
  [[nodiscard]] static std::string WhereIs(const engine::SceneObject& item);
  [[nodiscard]] static Varnhold::ThirdPersonController::VHWeapon& WeaponOf(const engine::SceneObject& item);
  [[nodiscard]] float WeaponIndexParameter() const;
  [[nodiscard]] bool WeaponLayerPlays(const std::string& state) const;

  player_test::PlayerYard yard;
  HudJournal hud;
  std::map<std::string, engine::SceneObject*> carried;  // by short name: A, B (rifles), P, K

 private:
  int made_ = 0;
};

}  // namespace weapon_test
