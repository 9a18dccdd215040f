#include "engine/input/InputRegistration.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) {
  (void)types;
}

}  // namespace engine
