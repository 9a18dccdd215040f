/*
 * Hands the player's classes to the engine's type registry in one chain of calls. A component
 * missing from the chain is not registered here, even if it has a Reflect of its own;
 * RigidBodyData has one and is absent because the motor holds it as a field.
 */
#include "player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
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

void RegisterPlayerTypes(engine::TypeRegistry& types) {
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
