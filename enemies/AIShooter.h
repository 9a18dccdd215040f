#pragma once

#include <vector>

#include "enemies/AIData.h"
#include "enemies/IDamageable.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine
class GameManagerScore;
class Health;
class PlayerHealth;

// The ranged enemy: runs at the player along the navigation mesh until it is within firing
// distance, stops, faces the player, aims for a moment and fires a projectile with a little
// spread; reloads when the magazine is empty; looks at the player in the IK pass. Damage goes to
// the Health on its object; its death scores, drops one item, raises `ondead` and removes the
// object 5 seconds later.
class AIShooter : public engine::Component, public Varnhold::IDamageable {
 public:
  float headWeight = 0;  // 0..1: look-at weight of the head
  float bodyWeight =
      0;        // 0..1: look-at weight of the upper body; 0 for good once the player came within minDistance
  float X = 0;  // metres: offset from the player's position to the look-at point
  float Y = 0;
  float Z = 0;
  float minDistance = 2;                               // metres, >= 0: within it the look-at is off
  engine::AssetRef<AIData> Data;                       // its Health is the starting health
  float detectionRange = 20;                           // metres: the shooter pursues the player within it
  float stoppingDistance = 10;                         // metres: within it the shooter halts and shoots
  float aimTime = 0.5f;                                // seconds of aiming before a shot
  float reloadTime = 2;                                // seconds a reload takes
  int maxAmmo = 10;                                    // shots per magazine
  engine::AssetRef<engine::SceneObject> bulletPrefab;  // the projectile
  engine::Ref<engine::Transform> bulletSpawn;  // the muzzle: where projectiles start and which way they fly
  engine::Ref<engine::ParticleSystem> muzzleFlash;
  engine::AssetRef<engine::AudioClip> fireSound;
  std::vector<engine::AssetRef<engine::AudioClip>> soundDead;    // one chosen at random at death
  std::vector<engine::AssetRef<engine::AudioClip>> hitSound;     // one chosen at random per hit
  std::vector<engine::AssetRef<engine::SceneObject>> dropItems;  // one of them is dropped at death
  engine::EditorEvent ondead;                                    // raised once at death
  bool targeting = false;                                        // not read

  static void Reflect(engine::TypeBuilder<AIShooter>& type);

  void ApplyDamage(float damage, const engine::Vector3& damagePoint) override;

  // Turns the body (heading only) toward the player and points the muzzle one unit above the
  // player's feet.
  void FaceTarget();
  void Fire();
  void Dead();
  void SpawnRandomItem();
  // The player-dead listener: idle flags and a halt, for one frame only.
  void Idle();
  // Called from the reload and shot clips.
  void FinishReloading() { isReloading = false; }
  void FinishTargeting() { isAiming = false; }
  // Switches off the first collider of every active object of the shooter's hierarchy.
  void UnableRagdoll();

  engine::Routine AimAndShoot();
  engine::Routine ReloadAndShoot();

  [[nodiscard]] int CurrentAmmo() const { return currentAmmo; }
  [[nodiscard]] bool IsAiming() const { return isAiming; }
  [[nodiscard]] bool IsReloading() const { return isReloading; }
  [[nodiscard]] bool IsDead() const { return _isdead; }

  void OnBegin() override;
  void OnFrame() override;
  void OnIkPass(int layerIndex) override;

 private:
  void Pursue(float distance);
  void ShootWhenReady();
  void CheckDeath();
  [[nodiscard]] float DistanceToTarget() const;
  [[nodiscard]] engine::Vector3 TargetPosition() const;
  void PlayRandomClip(const std::vector<engine::AssetRef<engine::AudioClip>>& clips);

  engine::Ref<Health> _health;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> animator;
  int currentAmmo = 0;
  bool isAiming = false;     // a shot cycle is under way or not yet released by FinishTargeting
  bool isReloading = false;  // a reload is under way
  bool SpawnItem = false;    // the death drop has been made
  bool _isdead = false;      // the death has been handled
  engine::Ref<engine::AudioSource> audioS;
  engine::Ref<GameManagerScore> score;  // optional
  engine::Ref<PlayerHealth> target;     // its object is what the shooter pursues and faces
};
