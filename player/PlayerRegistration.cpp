/*
 * Enters ten player types in the world's type registry in one chain, the third-person classes
 * beside the first-person Movement and the cursor, touch and sensitivity components.
 */
#include "player/PlayerRegistration.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "player/CameraSensitivity.h"
#include "player/Controller.h"
#include "player/CursorLock.h"
#include "player/Movement.h"
#include "player/VHButtonTouchHandler.h"
#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"
#include "player/VHPlayerData.h"
#include "player/VHThirdPersonController.h"
#include "player/VHTouchLook.h"

void RegisterPlayer(engine::World& world) {
  engine::TypeRegistry& types = TypesOf(world);
  // A new component needs an include and an entry here. Records such as CapsuleColliderData have a
  // Reflect of their own but no entry in this chain.
  types.Register<Varnhold::ThirdPersonController::VHThirdPersonController>()
      .Register<Varnhold::ThirdPersonController::VHPlayerData>()
      .Register<Varnhold::CharacterController::VHCharacterController>()
      .Register<VHInputHandler>()
      .Register<CursorLock>()
      .Register<VHTouchLook>()
      .Register<VHButtonTouchHandler>()
      .Register<CameraSensitivity>()
      .Register<Controller>()
      .Register<Movement>();
}
