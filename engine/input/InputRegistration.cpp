/*
 * Adds the on-screen stick and button to the world's type registry, which content needs before it
 * can name them.
 */
#include "engine/input/InputRegistration.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenStick.h"

namespace engine {

void RegisterInput(World& world) {
  TypeRegistry& types = TypesOf(world);
  types.Register<OnScreenStick>().Register<OnScreenButton>();
}

}  // namespace engine
