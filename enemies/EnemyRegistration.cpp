/*
 * Hands the world's type registry the concrete components and data assets that enemies are
 * assembled from, in one chain of Register calls on the registry that TypesOf returns for this
 * world. The chain holds only the classes; the names and fields that content uses are given by
 * each class's own Reflect, such as the one in Health.
 */
#include "enemies/EnemyRegistration.h"

#include "enemies/AI.h"
#include "enemies/AIChangeColor.h"
#include "enemies/AIData.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIGrubble.h"
#include "enemies/AIShooter.h"
#include "enemies/AddPhysicMaterial.h"
#include "enemies/AttackAction.h"
#include "enemies/AttackDecision.h"
#include "enemies/AttackEvent.h"
#include "enemies/BaseStateMachine.h"
#include "enemies/ChaseAction.h"
#include "enemies/DevelopmentDamageKey.h"
#include "enemies/EnemyDetectionDecision.h"
#include "enemies/EnemyQuota.h"
#include "enemies/EnemySpawn.h"
#include "enemies/Health.h"
#include "enemies/HitBox.h"
#include "enemies/HitBoxSwitch.h"
#include "enemies/MeleeAttack.h"
#include "enemies/PartrolAction.h"
#include "enemies/RagdollManager.h"
#include "enemies/RemainInState.h"
#include "enemies/ScreenAnchor.h"
#include "enemies/SoundIdleEnemy.h"
#include "enemies/State.h"
#include "enemies/StateNameLabel.h"
#include "enemies/TrainingDummy.h"
#include "enemies/Transition.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

// A new enemy component or data asset needs an entry in this chain besides its Reflect; without
// one, this call does not make it loadable. Bases are not listed: FSMAction, whose Execute is pure
// virtual, has no entry, while PartrolAction, which implements it, does.
void RegisterEnemies(engine::World& world) {
  TypesOf(world)
      .Register<AIData>()
      .Register<Health>()
      .Register<HitBox>()
      .Register<TrainingDummy>()
      .Register<ScreenAnchor>()
      .Register<DevelopmentDamageKey>()
      .Register<AI>()
      .Register<AIGrubble>()
      .Register<RagdollManager>()
      .Register<AddPhysicMaterial>()
      .Register<AIShooter>()
      .Register<AIEnemy>()
      .Register<AIChangeColor>()
      .Register<SoundIdleEnemy>()
      .Register<State>()
      .Register<RemainInState>()
      .Register<Transition>()
      .Register<AttackDecision>()
      .Register<EnemyDetectionDecision>()
      .Register<AttackAction>()
      .Register<ChaseAction>()
      .Register<PartrolAction>()
      .Register<MeleeAttack>()
      .Register<AttackEvent>()
      .Register<BaseStateMachine>()
      .Register<HitBoxSwitch>()
      .Register<StateNameLabel>()
      .Register<EnemySpawn>()
      .Register<EnemyQuota>();
}
