#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The player's one health value. There is no damage operation: harm lowers `currentHealth`
// directly and healing raises it; this component notices, once per frame, a value at or below
// zero and then runs the death sequence, once.
class PlayerHealth : public engine::Component {
 public:
  engine::Ref<engine::Image> healtbar;       // fill 0..1 eases toward the health ratio
  float maxHealth = 100;                     // also the starting health
  float currentHealth = 0;                   // no clamp either way
  engine::Ref<engine::SceneObject> killCam;  // shown after death
  engine::Ref<engine::SceneObject> liveCam;  // hidden at death
  std::vector<engine::Ref<engine::Component>> scriptsToDisable;
  engine::EditorEvent onDead;  // raised first in the death sequence

  static void Reflect(engine::TypeBuilder<PlayerHealth>& type);

  // The death sequence: onDead, the dead pose, the kill camera, the player-dead signal, then the
  // listed components switched off.
  void Die();
  // One step of the bar's easing toward the health ratio.
  void HealthBarFiller();
  // Whether the health point `pointNumber` (10 health each) is reached by `_health`.
  [[nodiscard]] bool DisplayHealthPoint(float _health, int pointNumber) const;

  [[nodiscard]] bool isDead() const { return _isdead; }
  // Harm stops at death: a dead player, or one whose health has already run out this frame, is
  // not hurt again (a pick-up after death raises the health but does not make the player alive).
  // It stops too once the level is won, so no enemy beats the player behind the ending panel.
  [[nodiscard]] bool CanBeHurt() const { return !_isdead && !_spared && currentHealth > 0; }
  // The level is won: from now on nothing hurts the player.
  void Spare() { _spared = true; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  void SwitchOffScripts();

  engine::Ref<engine::Animator> anim;  // found at creation on this object
  float lerpSpeed = 0;                 // this frame's easing factor: frame time × 3
  bool _isdead = false;                // the death sequence has run
  bool _spared = false;                // the level is won: harm no longer lands
};
