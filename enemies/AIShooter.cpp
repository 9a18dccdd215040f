/*
 * Runs a ranged enemy that closes in on the player, halts within stoppingDistance and fires from a
 * limited magazine. Each frame Pursue picks the movement from the distance and, when near enough,
 * ShootWhenReady starts a timed routine to aim or to reload; CheckDeath then looks at the health.
 * isAiming, isReloading and currentAmmo are shared between the frame code and the routines, and
 * they keep a new routine from starting on every frame. _isdead ends pursuit and damage and lets
 * death run once.
 */
#include "enemies/AIShooter.h"

#include "enemies/Health.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/PlayerHealth.h"
#include "gameplay/SignalManager.h"

namespace {

constexpr float kTurnRate = 5;  // per second: share of the turn toward the player per second
constexpr engine::Vector3 kAimAbovePlayer{0, 1, 0};  // metres above the player's feet the muzzle points at
constexpr float kSpreadDegrees = 2;                  // largest spread about each muzzle axis
constexpr float kDeathDelay = 5;                     // seconds from death to removal
constexpr float kDeathSoundMinDistance = 5;          // metres of full volume for the death sound

// Gathers the object and its descendants, parents before children. It reads each object's own
// flag, and a cleared one cuts off the whole branch below it.
void CollectActive(engine::SceneObject& object, std::vector<engine::SceneObject*>& found) {
  if (!object.activeFlag()) {
    return;
  }
  found.push_back(&object);
  for (engine::Transform* child : object.transform().children()) {
    CollectActive(child->sceneObject(), found);
  }
}

}  // namespace

void AIShooter::Reflect(engine::TypeBuilder<AIShooter>& type) {
  type.Name("AIShooter")
      .Field("headWeight", &AIShooter::headWeight)
      .Field("bodyWeight", &AIShooter::bodyWeight)
      .Field("X", &AIShooter::X)
      .Field("Y", &AIShooter::Y)
      .Field("Z", &AIShooter::Z)
      .Field("minDistance", &AIShooter::minDistance)
      .Field("Data", &AIShooter::Data)
      .Field("detectionRange", &AIShooter::detectionRange)
      .Field("stoppingDistance", &AIShooter::stoppingDistance)
      .Field("aimTime", &AIShooter::aimTime)
      .Field("reloadTime", &AIShooter::reloadTime)
      .Field("maxAmmo", &AIShooter::maxAmmo)
      .Field("bulletPrefab", &AIShooter::bulletPrefab)
      .Field("bulletSpawn", &AIShooter::bulletSpawn)
      .Field("muzzleFlash", &AIShooter::muzzleFlash)
      .Field("fireSound", &AIShooter::fireSound)
      .Field("soundDead", &AIShooter::soundDead)
      .Field("hitSound", &AIShooter::hitSound)
      .Field("dropItems", &AIShooter::dropItems)
      .Field("ondead", &AIShooter::ondead)
      .Working("_health", &AIShooter::_health)
      .Working("agent", &AIShooter::agent)
      .Working("animator", &AIShooter::animator)
      .Working("currentAmmo", &AIShooter::currentAmmo)
      .Working("isAiming", &AIShooter::isAiming)
      .Working("isReloading", &AIShooter::isReloading)
      .Field("targeting", &AIShooter::targeting)
      .Working("SpawnItem", &AIShooter::SpawnItem)
      .Working("_isdead", &AIShooter::_isdead)
      .Working("audioS", &AIShooter::audioS)
      .Working("score", &AIShooter::score)
      .Working("target", &AIShooter::target)
      .Operation("FinishReloading", &AIShooter::FinishReloading)
      .Operation("FinishTargeting", &AIShooter::FinishTargeting)
      .Operation("UnableRagdoll", &AIShooter::UnableRagdoll)
      .Operation("Idle", &AIShooter::Idle);
}

void AIShooter::OnBegin() {
  engine::SceneObject& self = sceneObject();
  agent = self.GetComponent<engine::NavAgent>();
  animator = self.GetComponent<engine::Animator>();
  _health = self.GetComponent<Health>();
  audioS = self.GetComponent<engine::AudioSource>();
  score = world().FindFirst<GameManagerScore>();
  target = world().FindFirst<PlayerHealth>();
  // Starts with a full magazine, so the first encounter opens with an aim and not a reload.
  currentAmmo = maxAmmo;
  SignalManager::PlayerDeadSignal.AddListener(*this, [this] { Idle(); });
  if (_health && Data) {
    _health->CurrrentHealth = Data->Health;
  }
}

void AIShooter::OnFrame() {
  // A dead shooter leaves its body to what `ondead` bound (a ragdoll) and neither moves nor shoots;
  // a dead player is left alone for good once the player-dead signal has idled the shooter.
  if (target && !_isdead && !target->isDead()) {
    Pursue(DistanceToTarget());
  }
  // Outside the player test, so a shooter can die while there is no player or the player is
  // already dead.
  CheckDeath();
}

// Sorts the distance into three bands. With a detectionRange of 20 and a stoppingDistance of 10, a
// player at 25 metres is ignored, one at 15 is run after, and one at 8 or exactly 10 is faced and
// shot at.
void AIShooter::Pursue(float distance) {
  if (distance > detectionRange) {
    isAiming = false;
    if (animator) {
      animator->SetBool("isRunning", false);
    }
    return;
  }
  if (agent) {
    agent->SetDestination(TargetPosition());
  }
  if (distance <= stoppingDistance) {
    if (agent) {
      agent->halted = true;
    }
    if (animator) {
      animator->SetBool("isRunning", false);
    }
    FaceTarget();
    ShootWhenReady();
    return;
  }
  // A finished shot leaves isAiming set, so clearing it while running lets a new aim begin at the
  // next halt.
  isAiming = false;
  if (agent) {
    agent->halted = false;
  }
  if (animator) {
    animator->SetBool("isRunning", true);
  }
}

// Called on each frame spent in shooting range, so the flags decide whether anything starts. An
// empty magazine leads to a reload unless one is under way; otherwise a loaded shooter that is not
// yet aiming begins to aim.
void AIShooter::ShootWhenReady() {
  if (!isReloading && currentAmmo <= 0) {
    StartRoutine(ReloadAndShoot());
  } else if (!isAiming && currentAmmo > 0) {
    StartRoutine(AimAndShoot());
  }
}

void AIShooter::CheckDeath() {
  if (!_health || _health->CurrrentHealth > 0 || _isdead) {
    return;
  }
  // Dead sets _isdead, which makes the test above turn back on later frames.
  Dead();
  if (!SpawnItem) {
    SpawnRandomItem();
    SpawnItem = true;
  }
}

void AIShooter::FaceTarget() {
  const engine::Vector3 direction = engine::math::SafeNormalize(TargetPosition() - transform().position());
  // Dropping the height keeps the body upright when the player stands higher or lower. A player
  // straight above or below leaves a zero vector, which has no facing, so the turn is skipped.
  const engine::Vector3 flat(direction.x, 0, direction.z);
  if (glm::length2(flat) > 0) {
    const engine::Quaternion facing = engine::math::LookRotation(flat);
    // Each frame covers a share of the angle still left, so the turn slows as it nears the player:
    // at 60 frames a second the share is 5/60, about 8 percent.
    transform().SetRotation(
        engine::math::Slerp(transform().rotation(), facing, time().deltaTime() * kTurnRate));
  }
  if (bulletSpawn) {
    // The muzzle, unlike the body, does tilt toward the player. It is aimed after the body has
    // turned, so that turn cannot carry it off the mark.
    bulletSpawn->LookAt(TargetPosition() + kAimAbovePlayer);
  }
}

// One call gives one shot, aimTime seconds after it starts. isAiming is raised before the wait so
// that the frames in between do not start further aims, and it stays raised after the shot.
engine::Routine AIShooter::AimAndShoot() {
  isAiming = true;
  co_await engine::Seconds{aimTime};
  if (target && target->isDead()) {
    co_return;  // the player died during the aim: no shot at the body
  }
  Fire();
  if (animator) {
    animator->SetTrigger("Shoot");
  }
}

// The magazine is refilled only after the wait, so currentAmmo stays at zero meanwhile and
// ShootWhenReady can start neither an aim nor a second reload. The routine then goes on to a shot
// by itself.
engine::Routine AIShooter::ReloadAndShoot() {
  isReloading = true;
  if (animator) {
    animator->SetTrigger("Reload");
  }
  co_await engine::Seconds{reloadTime};
  isReloading = false;
  currentAmmo = maxAmmo;
  StartRoutine(AimAndShoot());
}

void AIShooter::Fire() {
  engine::Random& random = world().random();
  // Two separate draws tilt the shot about the muzzle's x and y axes, each by up to 2 degrees
  // either way.
  const float a = random.Range(-kSpreadDegrees, kSpreadDegrees);
  const float b = random.Range(-kSpreadDegrees, kSpreadDegrees);
  // Without a muzzle or a projectile the shooter still goes through the motions of a shot.
  if (bulletPrefab && bulletSpawn) {
    const engine::Quaternion spread = engine::math::Euler(a, b, 0);
    // Multiplying the spread on the right applies it in the muzzle's own frame, so the scatter is
    // the same whichever way the shooter faces.
    engine::Instantiate(world(), *bulletPrefab, bulletSpawn->position(), bulletSpawn->rotation() * spread);
  }
  if (muzzleFlash) {
    muzzleFlash->Play();
  }
  if (audioS && fireSound) {
    audioS->PlayOneShot(fireSound);
  }
  // A round is spent even if no projectile was made, so the reload cycle goes on regardless.
  currentAmmo -= 1;
}

void AIShooter::OnIkPass(int /*layerIndex*/) {
  if (!animator || !target) {
    return;
  }
  if (DistanceToTarget() <= minDistance) {
    animator->SetLookWeights(0);
    bodyWeight = 0;
    return;
  }
  // X, Y and Z shift the look point from the player's root position along the world axes,
  // whichever way the player is turned.
  animator->SetLookTarget(TargetPosition() + engine::Vector3(X, Y, Z));
  animator->SetLookWeights(1, bodyWeight, headWeight);
}

void AIShooter::Idle() {
  if (animator) {
    animator->SetBool("Idle", true);
    animator->SetBool("Walk", false);
    animator->SetBool("Attack", false);
  }
  if (agent) {
    agent->halted = true;
  }
}

// Lowers the health and plays a hit sound; the death that may follow is left to CheckDeath.
// Without a Health component the hit is still logged and heard but costs nothing.
void AIShooter::ApplyDamage(float damage, const engine::Vector3& /*damagePoint*/) {
  if (_isdead) {
    return;
  }
  engine::Log::Info("Hit", &sceneObject());
  if (_health) {
    _health->ApplyDamage(damage);
  }
  PlayRandomClip(hitSound);
}

void AIShooter::Dead() {
  if (!soundDead.empty() && audioS) {
    PlayRandomClip(soundDead);
    audioS->minDistance = kDeathSoundMinDistance;
  }
  if (agent) {
    agent->halted = true;
  }
  // Raised ahead of ondead, so its listeners see a dead shooter. The object itself stays for
  // kDeathDelay seconds, which leaves time for the sound and for what the event started.
  _isdead = true;
  Destroy(sceneObject(), kDeathDelay);
  ondead.Raise();
  if (score) {
    score->AddScore();
  }
}

void AIShooter::SpawnRandomItem() {
  if (dropItems.empty()) {
    return;
  }
  // The pick is used as an index, so the upper bound must be exclusive, and the empty list has to
  // be turned away first.
  const int pick = world().random().Range(0, static_cast<int>(dropItems.size()));
  const engine::AssetRef<engine::SceneObject>& item = dropItems[static_cast<std::size_t>(pick)];
  if (item) {
    engine::Instantiate(world(), *item, transform().position(), engine::math::Identity());
  }
}

void AIShooter::UnableRagdoll() {
  // The list is complete before the first collider is switched off. One collider per object is
  // disabled.
  std::vector<engine::SceneObject*> objects;
  CollectActive(sceneObject(), objects);
  for (engine::SceneObject* object : objects) {
    if (auto* collider = object->GetComponent<engine::Collider>()) {
      collider->SetEnabled(false);
    }
  }
}

// Replaces the clip of the shared source, whereas Fire plays its sound as a one-shot and leaves
// that clip in place.
void AIShooter::PlayRandomClip(const std::vector<engine::AssetRef<engine::AudioClip>>& clips) {
  if (clips.empty()) {
    return;
  }
  const int pick = world().random().Range(0, static_cast<int>(clips.size()));
  const engine::AssetRef<engine::AudioClip>& clip = clips[static_cast<std::size_t>(pick)];
  if (audioS && clip) {
    audioS->clip = clip;
    audioS->Play();
  }
}

float AIShooter::DistanceToTarget() const {
  return glm::distance(transform().position(), TargetPosition());
}

// Needs a target: it is dereferenced unchecked here, so OnFrame and OnIkPass test it before
// anything that leads to this call or to DistanceToTarget.
engine::Vector3 AIShooter::TargetPosition() const {
  return target->transform().position();
}
