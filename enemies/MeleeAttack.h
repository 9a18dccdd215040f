#pragma once

#include "enemies/AttackPart.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Math.h"

// One strike of a data-assembled enemy, passed by an attack clip's event to
// BaseStateMachine::OnAttack at the moment of impact. Only the part and the radius are read; the
// rest describes the strike for whoever tunes it.
class MeleeAttack final : public engine::DataAsset {
 public:
  Varnhold::AIHelper::AttackPart AttackPart = Varnhold::AIHelper::AttackPart::None;
  float AttackRadius = 0;  // metres, >= 0: the hit sphere around the striking bone
  bool IsHeavyAttack = false;
  engine::Vector3 Force{0};
  bool LeftWeaponAttack = false;
  engine::AssetRef<engine::AudioClip> AttackClip;

  static void Reflect(engine::TypeBuilder<MeleeAttack>& type);
};
