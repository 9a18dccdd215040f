#include "enemies/EnemyRegistration.h"

#include "enemies/AI.h"
#include "enemies/AIChangeColor.h"
#include "enemies/AIData.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIGrubble.h"
#include "enemies/AIShooter.h"
#include "enemies/AddPhysicMaterial.h"
#include "enemies/DevelopmentDamageKey.h"
#include "enemies/Health.h"
#include "enemies/HitBox.h"
#include "enemies/RagdollManager.h"
#include "enemies/ScreenAnchor.h"
#include "enemies/SoundIdleEnemy.h"
#include "enemies/TrainingDummy.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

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
      .Register<SoundIdleEnemy>();
}
