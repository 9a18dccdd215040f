#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"

enum class MoveCondition { Patrol = 0, Chase = 1, Wait = 2 };

template <>
struct engine::EnumNames<MoveCondition> {
  static constexpr std::array<std::pair<MoveCondition, const char*>, 3> kValues{
      {{MoveCondition::Patrol, "Patrol"}, {MoveCondition::Chase, "Chase"}, {MoveCondition::Wait, "Wait"}}};
};

// The patrol-and-chase enemy: walks the navigation mesh between patrol points with rests, notices
// the player by proximity or by sight (tested every 0.3 s, not every frame), chases at a set
// distance and fires its attack animation at intervals. It has no health and hurts no one by
// itself: DamageTarget only writes to the log.
class AI : public engine::Component {
 public:
  float angularSpeed = 120;     // degrees per second, >= 0: turn rate of the body
  float patrolSpeed = 1.8f;     // metres per second while patrolling
  float chaseSpeed = 3.6f;      // metres per second while chasing
  float maxTimeOnWaiting = 5;   // seconds of rest before patrolling again
  float maxTimeOnChasing = 10;  // seconds without sight after which a chase gives up
  float maxDelayAttack = 3;     // seconds between attacks
  float maxTimeToWaiting = 15;  // seconds: the longest patrol before a rest
  float stopDistance = 1.6f;    // metres kept from the player; base of the attack distance
  MoveCondition moveCondition = MoveCondition::Patrol;
  std::vector<engine::Ref<engine::SceneObject>> patrolPoint;
  engine::Ref<engine::SceneObject> PFOV;  // eye point of the sight test
  float range = 5;                        // metres: sight radius
  float angle = 135;                      // degrees, 0..360: full width of the field of view
  engine::LayerMask playerMask;
  engine::LayerMask obstructionMask;

  static void Reflect(engine::TypeBuilder<AI>& type);

  engine::Routine FOVRoutine();
  void FieldOfView();
  void SwitchMoveCondition(MoveCondition newMoveCondition);
  void Patroling();
  void Waiting();
  void Chasing();
  void AnimationSystem();
  void Rotation();
  // The point at most `m_stopDistance` from `end` toward `start` (`start` itself when nearer).
  [[nodiscard]] static engine::Vector3 CalculatePositionWithDistance(const engine::Vector3& start,
                                                                     const engine::Vector3& end,
                                                                     float m_stopDistance);

  // Animation events of the enemy's clips.
  void AudioEvent(engine::AssetRef<engine::AudioClip> clip);
  void DamageTarget(float damageAmount);

  [[nodiscard]] const engine::Ref<engine::SceneObject>& Target() const { return target; }
  [[nodiscard]] bool IsSeePlayer() const { return isSeePlayer; }
  [[nodiscard]] int PatrolIndex() const { return index; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  [[nodiscard]] int RandomPatrolIndex();
  [[nodiscard]] bool Proximity();
  [[nodiscard]] bool SeesTargetFrom(const engine::Vector3& eye);
  // The agent takes destinations only once it stands on the mesh.
  void SetAgentDestination(const engine::Vector3& destination);
  void FitCapsuleToAgent();
  void TuneAgentBraking();
  void DrawDevelopmentView() const;

  engine::Ref<engine::SceneObject> target;  // the player object last found
  bool isSeePlayer = false;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::AudioSource> audioSource;
  float currentDistance = 0;  // metres to the current goal (patrol point or player)
  engine::Vector3 newTargetFaced{0};
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  int index = 0;  // of the current patrol point
  float currentTimeOnWaiting = 0;
  float currentTimeOnChasing = 0;
  float currentTimeAttack = 0;  // counted up to maxDelayAttack
  float currentTimeToWaiting = 0;
  float newMagnitude = 0;  // smoothed speed fed to "Walk"
};
