/*
 * Runs a state's actions and then its transitions on the given machine, skipping empty entries.
 */
#include "enemies/State.h"

#include "engine/content/TypeRegistry.h"

void State::Execute(BaseStateMachine& machine) {
  for (const auto& action : Action) {
    if (action) {
      action->Execute(machine);
    }
  }
  // Transitions come second, so their decisions see what this frame's actions did.
  for (const auto& transition : Transitions) {
    if (transition) {
      transition->Execute(machine);
    }
  }
}

void State::Reflect(engine::TypeBuilder<State>& type) {
  type.Name("State").Field("Action", &State::Action).Field("Transitions", &State::Transitions);
}
