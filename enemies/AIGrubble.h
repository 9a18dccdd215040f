#pragma once

#include <array>
#include <utility>
#include <vector>

#include "enemies/AIData.h"
#include "enemies/Health.h"
#include "enemies/IDamageable.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"

class GameManagerScore;
class PlayerHealth;

// The melee brawler: runs at the player along the navigation mesh, strikes when the player is
// nearer than `jarak` (the strike's hit box is switched by events of the strike animation), takes
// damage into its Health, and at death scores, drops one random item and goes 5 s later. It goes
// idle when the player-dead signal is raised, unless it is mid-strike.
class AIGrubble : public engine::Component, public Varnhold::IDamageable {
 public:
  enum class states { Idle = 0, Chasing = 1, Attack = 2, Dead = 3 };

  states CurrentStates = states::Idle;
  bool isAlive = true;  // false puts the brawler in the Dead state
  float jarak = 0.1f;   // metres: strike when the player's root is nearer than this
  engine::AssetRef<AIData> Data;
  std::vector<engine::AssetRef<engine::SceneObject>> Item;  // one of them is dropped at death
  std::vector<engine::AssetRef<engine::AudioClip>> attackSound;
  std::vector<engine::AssetRef<engine::AudioClip>> soundDead;
  std::vector<engine::AssetRef<engine::AudioClip>> hitSound;
  engine::EditorEvent onDead;               // raised once at death (the ragdoll, for one)
  bool DoUpdate = true;                     // the state machine is evaluated each frame while set
  engine::Ref<engine::BoxCollider> hitbox;  // the blow's trigger volume, off except mid-strike

  static void Reflect(engine::TypeBuilder<AIGrubble>& type);

  void ApplyDamage(float damage, const engine::Vector3& damagePoint) override;

  void AssignComponents();
  void AssignDefaultData();
  void UpdateState();
  void ApplyState();
  void Idle();
  void chase();
  void Attack();
  void Dead();
  engine::Routine Attacking();
  void SpawnRandomItem();
  void HitBoxActive();
  void HitBoxNonActive();
  void UnableRagdoll();

  [[nodiscard]] float distanceToTarget() const { return Distance; }
  [[nodiscard]] bool itemSpawned() const { return SpawnItem; }
  [[nodiscard]] bool dead() const { return _isdead; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  void SetMotion(bool idle, bool walk, bool attack);
  void SetAgentHalted(bool halted);
  [[nodiscard]] std::size_t RandomIndex(std::size_t count);
  static void SwitchOffFirstColliders(engine::SceneObject& object);
  void PlayRandom(const std::vector<engine::AssetRef<engine::AudioClip>>& clips);

  bool SpawnItem = false;  // the death drop has been made
  float Distance = 0;      // metres to the player at the last evaluation
  bool _isdead = false;
  engine::Ref<Health> _health;
  engine::Ref<GameManagerScore> score;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> anim;
  engine::Ref<PlayerHealth> target;
  engine::Ref<engine::AudioSource> audioS;
};

template <>
struct engine::EnumNames<AIGrubble::states> {
  static constexpr std::array<std::pair<AIGrubble::states, const char*>, 4> kValues{
      {{AIGrubble::states::Idle, "Idle"},
       {AIGrubble::states::Chasing, "Chasing"},
       {AIGrubble::states::Attack, "Attack"},
       {AIGrubble::states::Dead, "Dead"}}};
};
