/*
 * Turns the entry of a player collider into a sound, a loss of health and a hurt effect. OnBegin
 * looks up the player, the effect and the audio source once, and OnTriggerEntered works with those
 * references.
 */
#include "enemies/HitBox.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/HurtUI.h"
#include "gameplay/PlayerHealth.h"

void HitBox::Reflect(engine::TypeBuilder<HitBox>& type) {
  type.Name("HitBox")
      .Field("Data", &HitBox::Data)
      .Field("soundHit", &HitBox::soundHit)
      .Field("player", &HitBox::player)
      .Field("damageEffect", &HitBox::damageEffect)
      .Field("audioS", &HitBox::audioS);
}

void HitBox::OnBegin() {
  player = world().FindFirst<PlayerHealth>();
  damageEffect = world().FindFirst<HurtUI>();
  audioS = sceneObject().GetComponent<engine::AudioSource>();
}

void HitBox::OnTriggerEntered(engine::Collider& other) {
  if (!other.sceneObject().CompareTag("Player")) {
    return;
  }
  // Played before CanBeHurt is asked, so the sound does not depend on whether health is lost.
  if (audioS && soundHit) {
    audioS->PlayOneShot(soundHit);
  }
  if (!player || !Data || !player->CanBeHurt()) {
    return;
  }
  // Subtracted directly and without a floor, so the result can be below zero.
  player->currentHealth -= Data->Damage;
  if (damageEffect) {
    damageEffect->ShowDamageEffect();
  }
}
