/*
 * Runs one weapon: its magazine count, its shots and its pull on the player's crosshair. Fire is
 * the centre: it checks interval and ammunition, plays sound and flash, throws out a case, then
 * casts a second ray from the muzzle towards the point the caller aimed at, and OnTargetHit turns
 * a hit into a decal and damage. It also raises isShooting, which OnFrame reads to widen the
 * crosshair until the delayed StopShooting clears it. The reload and bolt methods only play
 * sounds; AddAmmo changes the count.
 */
#include "weapons/VHWeapon.h"

#include "enemies/CommonFunctions.h"
#include "enemies/IDamageable.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiRect.h"
#include "player/VHThirdPersonController.h"
#include "weapons/HitEffect.h"

namespace Varnhold::ThirdPersonController {
namespace {

// The spin given to a thrown-out case, per world axis, and its upward kick: uniform ranges.
constexpr engine::Vector3 kCaseTorqueMin{-0.5f, 0.2f, -0.5f};
constexpr engine::Vector3 kCaseTorqueMax{0.5f, 0.3f, 0.5f};
constexpr float kCaseKickMin = 2;  // impulse, kg·m/s upward
constexpr float kCaseKickMax = 4;

// EffectFor returns a reference, so its "no effect" answer needs an object that outlives the call.
const engine::AssetRef<engine::SceneObject> kNoEffect;

}  // namespace

void VHWeapon::Reflect(engine::TypeBuilder<VHWeapon>& type) {
  type.Name("VHWeapon")
      .Field("Data", &VHWeapon::Data)
      .Field("WeaponSlot", &VHWeapon::WeaponSlot)
      .Field("LeftHandRef", &VHWeapon::LeftHandRef)
      .Field("_shellSpawnPoint", &VHWeapon::_shellSpawnPoint)
      .Field("_muzzelFlash", &VHWeapon::_muzzelFlash)
      .Working("_currentAmmo", &VHWeapon::_currentAmmo)
      .Working("isShooting", &VHWeapon::isShooting)
      .Working("crossHairSpread", &VHWeapon::crossHairSpread)
      .Field("onPick", &VHWeapon::onPick)
      .Working("_audioSource", &VHWeapon::_audioSource)
      .Working("_nextFire", &VHWeapon::_nextFire)
      .Working("_directionToTarget", &VHWeapon::_directionToTarget)
      .Working("_hit", &VHWeapon::_hit)
      .Working("player", &VHWeapon::player)
      .Operation("AddAmmo", &VHWeapon::AddAmmo)
      .Operation("MagOut", &VHWeapon::MagOut)
      .Operation("MagIn", &VHWeapon::MagIn)
      .Operation("Bolt", &VHWeapon::Bolt)
      .Operation("RemoveRigidBody", &VHWeapon::RemoveRigidBody)
      .Operation("UpdateCrosshair", &VHWeapon::UpdateCrosshair)
      .Operation("StopShooting", &VHWeapon::StopShooting)
      .Operation("OnCaseOut", &VHWeapon::OnCaseOut);
}

void VHWeapon::OnBegin() {
  player = world().FindFirst<VHThirdPersonController>();
  _audioSource = sceneObject().GetComponent<engine::AudioSource>();
  // A weapon starts with a full magazine, or with none when it has no Data.
  _currentAmmo = Data ? Data->MagSize : 0;
  _directionToTarget = engine::Vector3(0);
  _hit = {};
  if (player) {
    CrossHairSettings& crossHair = player->Context().CrossHair();
    crossHair.CrossHairSpread = crossHair.MinSpread;
    UpdateCrosshair();
  }
  // This member is the weapon's widening rate, used by OnFrame; the context's CrossHairSpread is
  // the current size.
  crossHairSpread = Data ? Data->CrossHairSpread : 0;
}

// Every weapon in the level pulls the one crosshair, so the ones not shooting hold it back.
void VHWeapon::OnFrame() {
  if (!player) {
    return;
  }
  CrossHairSettings& crossHair = player->Context().CrossHair();
  const float step = time().deltaTime();
  // Each frame covers a fraction of the remaining distance, so the change slows as it nears its
  // goal. At rest, a spread of 100 with a minimum of 20 and a 0.02 s frame becomes 100 - 80 * 0.02
  // = 98.4.
  crossHair.CrossHairSpread =
      isShooting ? engine::math::Lerp(crossHair.CrossHairSpread, crossHair.MaxSpread, step * crossHairSpread)
                 : engine::math::Lerp(crossHair.CrossHairSpread, crossHair.MinSpread, step);
  UpdateCrosshair();
}

void VHWeapon::UpdateCrosshair() {
  if (!player) {
    return;
  }
  const CrossHairSettings& crossHair = player->Context().CrossHair();
  if (crossHair.CrossHair) {
    // The one value serves as both width and height, which keeps the crosshair square.
    crossHair.CrossHair->SetSize(engine::Vector2(crossHair.CrossHairSpread));
  }
}

void VHWeapon::Fire(const engine::Vector3& hitPoint, engine::LayerMask DamageLayer) {
  // FireRate is the pause in seconds between shots, not shots per second: with 0.5, a shot at 10.0
  // blocks the next until the time is past 10.5. An early or empty pull returns before anything is
  // spent or played.
  if (!Data || !(time().time() > _nextFire) || _currentAmmo < 1) {
    return;
  }
  _nextFire = time().time() + Data->FireRate;
  --_currentAmmo;
  PlayOnce(Data->FireSound);
  OnCaseOut();
  if (_muzzelFlash) {
    _muzzelFlash->Play();
  }
  isShooting = true;
  if (player) {
    player->Context().RecoilTime = Data->RecoilDuration;
  }
  // A zero point stands for an aim ray that hit nothing. Such a shot has already used its round
  // and made its sound and flash, but casts no ray and does no damage. The ray also needs the
  // muzzle flash, whose position is its origin.
  if (hitPoint != engine::Vector3(0) && _muzzelFlash) {
    const engine::Vector3 muzzle = _muzzelFlash->transform().position();
    _directionToTarget = hitPoint - muzzle;
    const engine::Vector3 direction = CalculatelateSpread(Data->WeaponSpread, _directionToTarget);
    _hit = {};
    if (engine::Physics(world()).Raycast(muzzle, direction, _hit, Data->Range, DamageLayer)) {
      OnTargetHit(_hit);
    }
  }
  // Never cancelled: below a 0.1 s interval an earlier shot's call clears the flag between shots.
  CallLater("StopShooting", kShootingTime);
}

// The offsets are added to the full vector to the target, not to a unit direction, so they act as
// a distance at the target. An inaccuracy of 0.5 shifts each world axis by at most 0.5, which is
// about 3 degrees at 10 units and about 0.6 at 50.
engine::Vector3 VHWeapon::CalculatelateSpread(float inaccuracy, const engine::Vector3& direction) const {
  if (inaccuracy == 0) {
    return direction;
  }
  engine::Random& random = world().random();
  engine::Vector3 spread = direction;
  spread.x += random.Range(-inaccuracy, inaccuracy);
  spread.y += random.Range(-inaccuracy, inaccuracy);
  spread.z += random.Range(-inaccuracy, inaccuracy);
  return spread;
}

void VHWeapon::OnCaseOut() {
  // Checked here again because this is also a registered operation that can run without Fire.
  if (!Data || !Data->BulletShell || !_shellSpawnPoint) {
    return;
  }
  engine::SceneObject& shell = engine::Instantiate(world(), *Data->BulletShell, _shellSpawnPoint->position(),
                                                   _shellSpawnPoint->rotation());
  ThrowCase(shell);
  // Also covers a case without a rigidbody, which ThrowCase leaves where it spawned.
  Destroy(shell, kCaseLifetime);
}

// Uses Data and _shellSpawnPoint unchecked, so it may only be called once OnCaseOut has tested
// both.
void VHWeapon::ThrowCase(engine::SceneObject& shell) {
  engine::Rigidbody* body = shell.GetComponent<engine::Rigidbody>();
  if (body == nullptr) {
    return;
  }
  body->SetVelocity(_shellSpawnPoint->right() * Data->BulletEjectingSpeed);
  engine::Random& random = world().random();
  // Drawn in separate statements because C++ leaves the evaluation order of call arguments open;
  // this way the random numbers are always used in the order x, y, z.
  const float spinX = random.Range(kCaseTorqueMin.x, kCaseTorqueMax.x);
  const float spinY = random.Range(kCaseTorqueMin.y, kCaseTorqueMax.y);
  const float spinZ = random.Range(kCaseTorqueMin.z, kCaseTorqueMax.z);
  body->AddTorque(engine::Vector3(spinX, spinY, spinZ), engine::ForceKind::Force);
  // The kick is along world up, however the weapon is held, and being an impulse it depends on
  // mass: 3 on a 0.5 kg case adds 6 m/s.
  body->AddForce(engine::Vector3(0, random.Range(kCaseKickMin, kCaseKickMax), 0), engine::ForceKind::Impulse);
}

void VHWeapon::OnTargetHit(const engine::RayHit& hit) {
  // A surface without a material name gets no decal, but damage below is still applied.
  if (const std::optional<std::string> material = HitEffect::MaterialName(hit)) {
    SpawnDecal(hit, EffectFor(*material));
  }
  engine::SceneObject* struck = hit.sceneObject();
  if (struck == nullptr) {
    return;
  }
  CommonFunctions::ApplyDamage(*struck, Data->Damage, hit.point);
  // Only decides whether the hit is logged; ApplyDamage has already been called.
  if (struck->GetComponent<IDamageable>() != nullptr) {
    engine::Log::Info("VHWeapon: bullet hit damageable " + struck->name(), this);
  }
}

// Names are compared exactly, including case, so "metal" or an unlisted material yields the empty
// effect.
const engine::AssetRef<engine::SceneObject>& VHWeapon::EffectFor(const std::string& material) const {
  if (material == "Metal") {
    return Data->metalHitEffect;
  }
  if (material == "Dirt") {
    return Data->dirtHitEffect;
  }
  if (material == "Stone") {
    return Data->stoneHitEffect;
  }
  if (material == "Wood") {
    return Data->woodHitEffect;
  }
  if (material == "Character") {
    return Data->fleshHitEffects;
  }
  return kNoEffect;
}

void VHWeapon::SpawnDecal(const engine::RayHit& hit, const engine::AssetRef<engine::SceneObject>& effect) {
  engine::Transform* surface = hit.collider ? &hit.collider->transform() : nullptr;
  HitEffect::Place(world(), effect, hit, surface);
}

// Adds the amount as given, without a limit at MagSize, and leaves the inventory alone; the caller
// has to work out how many rounds fit and take them from the carried stack.
void VHWeapon::AddAmmo(int ammount) {
  _currentAmmo += ammount;
}

void VHWeapon::MagOut() {
  if (Data) {
    PlayOnce(Data->MagOutSound);
  }
}

void VHWeapon::MagIn() {
  if (Data) {
    PlayOnce(Data->MagInSound);
  }
}

void VHWeapon::Bolt() {
  if (Data) {
    PlayOnce(Data->BoltSound);
  }
}

void VHWeapon::PlayOnce(const engine::AssetRef<engine::AudioClip>& clip) {
  CommonFunctions::PlayOneShotAudioClip(_audioSource.Get(), clip);
}

// Fire schedules this by its name as a string, so a rename has to change that string and the
// registered operation too.
void VHWeapon::StopShooting() {
  isShooting = false;
}

// Strips the physics from a weapon being picked up. onPick is raised last, and also when there was
// neither body nor collider to remove.
void VHWeapon::RemoveRigidBody() {
  if (engine::Rigidbody* body = sceneObject().GetComponent<engine::Rigidbody>()) {
    Destroy(*body);
  }
  if (engine::Collider* collider = sceneObject().GetComponent<engine::Collider>()) {
    Destroy(*collider);
  }
  onPick.Raise();
}

// Without Data the prompt gets an empty image, and GetItemName likewise gives an empty string.
engine::AssetRef<engine::Sprite> VHWeapon::GetItemImage() const {
  return Data ? Data->WeaponImage : engine::AssetRef<engine::Sprite>();
}

std::string VHWeapon::GetItemName() const {
  return Data ? Data->WeaponName : std::string();
}

}  // namespace Varnhold::ThirdPersonController
