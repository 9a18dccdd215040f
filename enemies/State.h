#pragma once

#include <vector>

#include "enemies/BaseState.h"
#include "enemies/FSMAction.h"
#include "enemies/Transition.h"
#include "engine/content/AssetRef.h"

// A state of the graph: its actions run every frame in list order, then every transition, also
// after an earlier one has moved the machine, so among those that assign a state the last wins.
class State final : public BaseState {
 public:
  std::vector<engine::AssetRef<FSMAction>> Action;
  std::vector<engine::AssetRef<Transition>> Transitions;

  void Execute(BaseStateMachine& machine) override;

  static void Reflect(engine::TypeBuilder<State>& type);
};
