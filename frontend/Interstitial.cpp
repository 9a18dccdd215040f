/*
 * Publishes the members shared through ReflectUnit() under this class's own type name.
 */
#include "frontend/Interstitial.h"

void Interstitial::Reflect(engine::TypeBuilder<Interstitial>& type) {
  type.Name("Interstitial");
  ReflectUnit(type);
}
