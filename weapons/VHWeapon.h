#pragma once

#include <cstdint>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/content/EditorEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RayHit.h"
#include "player/IItemImage.h"
#include "player/IItemName.h"
#include "weapons/VHWeaponData.h"
#include "weapons/WeaponSlot.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Varnhold::ThirdPersonController {

class VHThirdPersonController;

// The component of every weapon object, on the ground, in a holster or in the hand: its magazine,
// the fire rate, the spent case, the flash and sounds, the bullet with its spread, the impact
// effect and the damage. Every weapon in the level also eases the player's one crosshair each frame.
//
// Needs Data, _shellSpawnPoint, _muzzelFlash (the bullet starts at it), a BulletShell template with a
// physics body and a player root in the scene; the sounds play on the object's own audio source.
class VHWeapon : public engine::Component, public IItemImage, public IItemName {
 public:
  static constexpr float kShootingTime = 0.1f;  // seconds of game time a shot keeps the crosshair opening
  static constexpr float kCaseLifetime = 5;     // seconds before a thrown-out case goes

  engine::AssetRef<VHWeaponData> Data;
  ThirdPersonController::WeaponSlot WeaponSlot = ThirdPersonController::WeaponSlot::None;
  engine::Ref<engine::Transform> LeftHandRef;        // where the left hand grips it, or none
  engine::Ref<engine::Transform> _shellSpawnPoint;   // the ejection port: its right axis throws the case
  engine::Ref<engine::ParticleSystem> _muzzelFlash;  // also where the bullet ray starts
  std::int32_t _currentAmmo = 0;                     // rounds in the magazine
  bool isShooting = false;                           // from a shot until kShootingTime after it
  float crossHairSpread = 0;                         // Data's CrossHairSpread, copied at creation
  engine::EditorEvent onPick;                        // raised on every attach to the player
  engine::Ref<engine::AudioSource> _audioSource;
  double _nextFire = 0;                   // game seconds after which the next shot may go
  engine::Vector3 _directionToTarget{0};  // muzzle to the last aim point, before spread
  engine::RayHit _hit;                    // the last bullet ray's result
  engine::Ref<VHThirdPersonController> player;

  static void Reflect(engine::TypeBuilder<VHWeapon>& type);

  [[nodiscard]] int CurrentAmmo() const { return _currentAmmo; }

  // One trigger pull toward `hitPoint` (the zero vector when the aim ray found nothing); the
  // bullet sees only `DamageLayer`. Does nothing before the fire interval has passed or when empty.
  void Fire(const engine::Vector3& hitPoint, engine::LayerMask DamageLayer);
  // No upper bound: editor events may overfill the magazine.
  void AddAmmo(int ammount);
  void MagOut();
  void MagIn();
  void Bolt();
  // Readies the weapon to be carried: its body and first collider go at the end of the frame.
  void RemoveRigidBody();
  [[nodiscard]] engine::AssetRef<engine::Sprite> GetItemImage() const override;
  [[nodiscard]] std::string GetItemName() const override;
  void UpdateCrosshair();
  void StopShooting();
  // `direction` with each axis moved by up to ±inaccuracy; not normalised, so the angular error
  // shrinks with the distance to the aim point.
  [[nodiscard]] engine::Vector3 CalculatelateSpread(float inaccuracy, const engine::Vector3& direction) const;
  void OnCaseOut();
  void OnTargetHit(const engine::RayHit& hit);
  void SpawnDecal(const engine::RayHit& hit, const engine::AssetRef<engine::SceneObject>& effect);

  void OnBegin() override;
  void OnFrame() override;

 private:
  [[nodiscard]] const engine::AssetRef<engine::SceneObject>& EffectFor(const std::string& material) const;
  void ThrowCase(engine::SceneObject& shell);
  void PlayOnce(const engine::AssetRef<engine::AudioClip>& clip);
};

}  // namespace Varnhold::ThirdPersonController
