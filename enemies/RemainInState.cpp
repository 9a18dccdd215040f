/*
 * Gives the marker its content name; Transition looks only at its type.
 */
#include "enemies/RemainInState.h"

#include "engine/content/TypeRegistry.h"

void RemainInState::Reflect(engine::TypeBuilder<RemainInState>& type) {
  type.Name("RemainInState");
}
