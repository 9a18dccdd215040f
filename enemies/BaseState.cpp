/*
 * Gives the base state an Execute that does nothing, so overriding it is optional.
 */
#include "enemies/BaseState.h"

#include "engine/content/TypeRegistry.h"

void BaseState::Execute(BaseStateMachine& /*machine*/) {}

void BaseState::Reflect(engine::TypeBuilder<BaseState>& type) {
  type.Name("BaseState");
}
