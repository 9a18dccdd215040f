/*
 * Registers the type by name alone, with no fields or operations.
 */
#include "enemies/AIChangeColor.h"

#include "engine/content/TypeRegistry.h"

void AIChangeColor::Reflect(engine::TypeBuilder<AIChangeColor>& type) {
  type.Name("AIChangeColor");
}
