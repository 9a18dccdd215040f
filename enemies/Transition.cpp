/*
 * Turns the answer of a decision into a state assigned to the machine, with RemainInState
 * recognised by its type.
 */
#include "enemies/Transition.h"

#include "enemies/BaseStateMachine.h"
#include "enemies/RemainInState.h"
#include "engine/content/TypeRegistry.h"

namespace {

// An empty reference casts to null and so does not count as RemainInState.
bool IsRemain(const engine::AssetRef<BaseState>& state) {
  return dynamic_cast<const RemainInState*>(state.Get()) != nullptr;
}

}  // namespace

void Transition::Execute(BaseStateMachine& stateMachine) const {
  // A transition without a decision can never say yes.
  const bool yes = Decision && Decision->Decide(stateMachine);
  if (yes && !IsRemain(TrueState)) {
    stateMachine.SetCurrentState(TrueState);
    // Leaves before FalseState can replace the state that was just set.
    return;
  }
  if (!IsRemain(FalseState)) {
    stateMachine.SetCurrentState(FalseState);
  }
}

void Transition::Reflect(engine::TypeBuilder<Transition>& type) {
  type.Name("Transition")
      .Field("Decision", &Transition::Decision)
      .Field("TrueState", &Transition::TrueState)
      .Field("FalseState", &Transition::FalseState);
}
