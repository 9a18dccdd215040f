/*
 * Flies a projectile and settles its first contact. OnFrame moves it and casts a ray ahead; a hit
 * goes to HandleHit, which hurts a player or picks an effect by surface material, places the
 * effect and removes the projectile. OnBegin schedules the removal that applies when nothing is
 * struck.
 */
#include "weapons/HitImpact.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"
#include "gameplay/HurtUI.h"
#include "gameplay/PlayerHealth.h"
#include "weapons/HitEffect.h"

void HitImpact::Reflect(engine::TypeBuilder<HitImpact>& type) {
  type.Name("HitImpact")
      .Field("Data", &HitImpact::Data)
      .Field("speed", &HitImpact::speed)
      .Field("lifetime", &HitImpact::lifetime)
      .Field("metalHitEffect", &HitImpact::metalHitEffect)
      .Field("dirtHitEffect", &HitImpact::dirtHitEffect)
      .Field("stoneHitEffect", &HitImpact::stoneHitEffect)
      .Field("woodHitEffect", &HitImpact::woodHitEffect)
      .Field("fleshHitEffect", &HitImpact::fleshHitEffect)
      .Field("soundHit", &HitImpact::soundHit)
      .Working("audioS", &HitImpact::audioS)
      .Working("damageEffect", &HitImpact::damageEffect);
}

void HitImpact::OnBegin() {
  Destroy(sceneObject(), lifetime);
  damageEffect = world().FindFirst<HurtUI>();
  audioS = sceneObject().GetComponent<engine::AudioSource>();
}

void HitImpact::OnFrame() {
  // At speed 30 and a frame of 1/60 s this is 0.5: the projectile moves half a metre, then tests
  // the half metre in front of it.
  const float flight = speed * time().deltaTime();
  transform().Translate(transform().forward() * flight);
  engine::RayHit hit;
  if (engine::Physics(world()).Raycast(transform().position(), transform().forward(), hit, flight)) {
    HandleHit(hit);
  }
}

void HitImpact::HandleHit(const engine::RayHit& hit) {
  engine::SceneObject& struck = hit.collider->sceneObject();
  // Stays null for a surface without an effect of its own. The projectile is destroyed all the
  // same.
  const engine::AssetRef<engine::SceneObject>* effect = nullptr;
  // The tag alone decides: a tagged object gets the flesh effect even if it has no health or
  // cannot be hurt now.
  if (struck.CompareTag("Player")) {
    HurtPlayer(struck);
    effect = &fleshHitEffect;
  } else {
    effect = SurfaceEffect(hit);
  }
  if (effect != nullptr) {
    SpawnDecal(hit, *effect);
  }
  Destroy(sceneObject());
}

void HitImpact::HurtPlayer(engine::SceneObject& body) {
  // Played before the health check, so a strike that does no damage is still heard.
  if (audioS && soundHit) {
    audioS->PlayOneShot(soundHit);
  }
  PlayerHealth* health = body.GetComponent<PlayerHealth>();
  // Only a health component that refuses damage ends it here. Without one, nothing is subtracted
  // but the hurt display still shows.
  if (health != nullptr && !health->CanBeHurt()) {
    return;
  }
  if (health != nullptr && Data) {
    health->currentHealth -= Data->Damage;
  }
  if (damageEffect) {
    damageEffect->ShowDamageEffect();
  }
}

// Returns a pointer to one of the effect fields, valid as long as this component. Names must match
// exactly, so "metal" finds nothing.
const engine::AssetRef<engine::SceneObject>* HitImpact::SurfaceEffect(const engine::RayHit& hit) const {
  const std::optional<std::string> material = HitEffect::MaterialName(hit);
  if (!material) {
    return nullptr;
  }
  if (*material == "Metal") {
    return &metalHitEffect;
  }
  if (*material == "Dirt") {
    return &dirtHitEffect;
  }
  if (*material == "Stone") {
    return &stoneHitEffect;
  }
  if (*material == "Wood") {
    return &woodHitEffect;
  }
  return nullptr;
}

// Unlike a bullet's, the projectile's effects stay where they were placed.
void HitImpact::SpawnDecal(const engine::RayHit& hit, const engine::AssetRef<engine::SceneObject>& effect) {
  HitEffect::Place(world(), effect, hit, nullptr);
}
