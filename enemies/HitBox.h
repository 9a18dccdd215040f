#pragma once

#include "enemies/AIData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HurtUI;
class PlayerHealth;

// A trigger volume through which an enemy's blow lowers the player's health: each entry of a
// "Player"-tagged collider is one blow. Its owner decides when it is switched on.
class HitBox : public engine::Component {
 public:
  engine::AssetRef<AIData> Data;                 // its Damage is the damage per blow
  engine::AssetRef<engine::AudioClip> soundHit;  // optional sound of a blow that lands

  static void Reflect(engine::TypeBuilder<HitBox>& type);

  void OnBegin() override;
  void OnTriggerEntered(engine::Collider& other) override;

 private:
  // Looked up once at creation: a player that is replaced later is not seen.
  engine::Ref<PlayerHealth> player;
  engine::Ref<HurtUI> damageEffect;
  engine::Ref<engine::AudioSource> audioS;  // on this object, optional
};
