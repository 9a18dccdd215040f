/*
 * Publishes the shared ad unit members under a separate type name, by which this class finds its
 * own unit.
 */
#include "frontend/InterstitialAtButton.h"

void InterstitialAtButton::Reflect(engine::TypeBuilder<InterstitialAtButton>& type) {
  type.Name("InterstitialAtButton");
  ReflectUnit(type);
}
