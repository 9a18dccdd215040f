#pragma once

#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/ui/Image.h"

// The health of a damageable enemy: the current and the maximum value, their ratio on an optional
// bar, a flash of the body on every hit, and one announcement of the death on OnEnemyDied.
// Never destroys anything: the owning enemy removes its object.
class Health : public engine::Component {
 public:
  engine::Ref<engine::Image> _healthUI;  // optional bar: current ÷ maximum
  float blinkIntensity = 0;              // >= 0: a flash peaks at 1 + this times the colour
  float blinkDuration = 0;               // seconds, >= 0: length of a flash
  std::vector<engine::Ref<engine::SkinnedMeshDrawer>> skinblink;
  std::vector<engine::Ref<engine::MeshDrawer>> Meshes;
  engine::Color defaultColor{0, 0, 0, 0};  // the body's normal colour; all zeros is black
  float CurrrentHealth = 0;

  // Every enemy death, once, with the Health of the enemy that died; raised inside its frame
  // step, before its object goes.
  static inline engine::StaticEvent<Health&> OnEnemyDied;

  static void Reflect(engine::TypeBuilder<Health>& type);

  // Lowers the health while it is above zero (no floor) and restarts the flash in any case; the
  // death shows in the next frame step.
  void ApplyDamage(float damage);
  // Marks the death as announced; before the health reaches zero it silences the announcement.
  void Dead();

  [[nodiscard]] float maxHealth() const { return _maxHealth; }
  [[nodiscard]] bool isDead() const { return _dead; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  void ShowRatio();
  void ColourBody(float factor);

  float _maxHealth = 0;
  float blinkTimer = 0;  // seconds of the flash left; keeps falling below 0 between flashes
  bool _dead = false;
};
