#pragma once

#include <string>

#include "enemies/AIData.h"
#include "enemies/BaseState.h"
#include "enemies/Health.h"
#include "enemies/IDamageable.h"
#include "enemies/MeleeAttack.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

// Runs a data-assembled enemy: every frame its current state's actions and transitions, then the
// movement speed fed to the animation. It deals the strikes its attack clips call for, takes
// damage into its Health, and at death plays "dead", stops, ignores hits and goes 5 s later,
// without score or drop. Everything that changes per enemy lives here; the graph's assets are
// shared and only read.
class BaseStateMachine : public engine::Component, public Varnhold::IDamageable {
 public:
  static constexpr float kRemovalDelay = 5;  // seconds from death to the object's destruction

  engine::AssetRef<AIData> Data;
  engine::AssetRef<BaseState> _initialState;

  // Found at creation on this object; Eyes is the head bone the animator reports.
  engine::Ref<engine::NavAgent> Agent;
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Transform> Eyes;
  engine::Ref<engine::SceneObject> Target;  // set by a successful sight test, cleared by a failed one

  [[nodiscard]] const engine::AssetRef<BaseState>& CurrentState() const { return _currentState; }
  void SetCurrentState(engine::AssetRef<BaseState> state) { _currentState = std::move(state); }
  // The current state's file name without folder and extension ("Chase"), or "none".
  [[nodiscard]] std::string CurrentStateName() const;

  // Whether an attack animation plays (the "isAttacking" parameter AttackEvent keeps).
  [[nodiscard]] bool IsAttacking() const;
  [[nodiscard]] bool isDead() const { return _isdead; }

  void AssignComponents();
  void AssignDefaultData();
  // Feeds the squared length of `move` (m/s), clamped to 0..1, to "speed", damped.
  void Move(const engine::Vector3& move);
  // Called by the attack clips' events at the moment of impact.
  void OnAttack(engine::AssetRef<MeleeAttack> meleeAttack);
  // Hurts, once per collider, everything damageable on the target layers within the strike's
  // radius of `obj`.
  void CheckForEnemies(const engine::Transform& obj, const MeleeAttack& meleeAttack);

  void ApplyDamage(float damage, const engine::Vector3& damagePoint) override;

  static void Reflect(engine::TypeBuilder<BaseStateMachine>& type);

  void OnLoaded() override;
  void OnBegin() override;
  void OnFrame() override;

 private:
  void Die();
  void ReportInstancing() const;

  engine::AssetRef<BaseState> _currentState;
  float _speedAmount = 0;
  engine::Ref<Health> _health;
  bool _isdead = false;
};
