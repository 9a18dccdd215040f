#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "weapons/FireType.h"
#include "weapons/VHWeaponPositionData.h"
#include "weapons/VHWeaponType.h"

namespace Varnhold::ThirdPersonController {

// One weapon model's settings, shared by reference by every weapon object of that model and never
// written at run time. Fields in the order content lists them.
class VHWeaponData : public engine::DataAsset {
 public:
  engine::AssetRef<engine::Sprite> WeaponImage;  // pick-up prompt and HUD panel icon
  std::string WeaponName;                        // shown in the pick-up prompt
  VHWeaponPositionData WeaponHandPosition;       // under the right-hand attachment point
  VHWeaponPositionData WeaponSlotPosition;       // first primary, secondary or melee holster
  VHWeaponPositionData WeaponSlot2Position;      // second primary holster
  VHWeaponType WeaponType = VHWeaponType::Primary;
  std::int32_t WeaponIndex = 0;  // the animator's "WeaponIndex" while this weapon is in the hand
  std::string AmmoType;          // inventory key of the rounds it loads; equals a VHAmmoData's AmmoType
  ThirdPersonController::FireType FireType = ThirdPersonController::FireType::None;
  engine::AssetRef<engine::SceneObject> BulletShell;     // spent-case template, with a physics body
  float BulletEjectingSpeed = 0;                         // metres per second along the ejection point's right
  engine::AssetRef<engine::SceneObject> metalHitEffect;  // on physic material "Metal"
  engine::AssetRef<engine::SceneObject> stoneHitEffect;  // on "Stone"
  engine::AssetRef<engine::SceneObject> dirtHitEffect;   // on "Dirt"
  engine::AssetRef<engine::SceneObject> fleshHitEffects;  // on "Character"
  engine::AssetRef<engine::SceneObject> woodHitEffect;    // on "Wood"
  float CrossHairSpread = 0;   // per second: easing rate of the crosshair toward its maximum while shooting
  float RecoilDuration = 0;    // seconds of camera recoil every shot starts
  float VerticalRecoil = 0;    // degrees per frame of recoil taken off the camera's tilt
  float HorizontalRecoil = 0;  // degrees per frame of recoil: the largest random pan
  float WeaponSpread = 0;      // metres, >= 0: largest offset added to each axis of the muzzle-to-aim vector
  float Damage = 0;            // per bullet hit, or per collider in reach of a swing
  float FireRate = 0;          // seconds, >= 0: shortest time between two shots
  std::int32_t MagSize = 0;    // rounds; a weapon starts full and a reload fills up to it
  float Range = 0;             // metres: aim and bullet ray length, or a swing's hit-sphere radius
  engine::AssetRef<engine::AudioClip> FireSound;
  engine::AssetRef<engine::AudioClip> MagOutSound;
  engine::AssetRef<engine::AudioClip> MagInSound;
  engine::AssetRef<engine::AudioClip> BoltSound;

  static void Reflect(engine::TypeBuilder<VHWeaponData>& type);
};

}  // namespace Varnhold::ThirdPersonController
