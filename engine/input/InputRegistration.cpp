#include "engine/input/InputRegistration.h"

#include "engine/content/TypeRegistry.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenStick.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) {
  types.Register<OnScreenStick>().Register<OnScreenButton>();
}

}  // namespace engine
