/*
 * Hands the gameplay component types to the world's type registry, so that content can name them.
 * A component's Reflect describes its name, fields and operations; the list here is what makes the
 * type known to a given world.
 */
#include "gameplay/GameplayRegistration.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "gameplay/CountDownController.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FallDamage.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/HealUI.h"
#include "gameplay/HealthItems.h"
#include "gameplay/HurtUI.h"
#include "gameplay/ItemSpawn.h"
#include "gameplay/ItemsDestroy.h"
#include "gameplay/PlayerHealth.h"
#include "gameplay/StartingHealth.h"

void RegisterGameplay(engine::World& world) {
  // ScreenFlash has no entry of its own: HurtUI and HealUI take in its fields through Inherits.
  TypesOf(world)
      .Register<GameManagerScore>()
      .Register<GameManager>()
      .Register<CountDownController>()
      .Register<CountdownTimer>()
      .Register<HurtUI>()
      .Register<HealUI>()
      .Register<PlayerHealth>()
      .Register<FallDamage>()
      .Register<HealthItems>()
      .Register<ItemSpawn>()
      .Register<ItemsDestroy>()
      .Register<StartingHealth>();
}
