#pragma once

#include "engine/content/AssetRef.h"

class BaseStateMachine;

// What a state does every frame while it is the machine's current state.
class FSMAction : public engine::DataAsset {
 public:
  virtual void Execute(BaseStateMachine& stateMachine) const = 0;
};
