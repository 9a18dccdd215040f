#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"

class BaseStateMachine;

// A place in a data-assembled enemy's graph. Holds nothing of any one enemy: whatever changes
// lives on the machine, so one graph serves every enemy that names it.
class BaseState : public engine::DataAsset {
 public:
  virtual void Execute(BaseStateMachine& machine);

  static void Reflect(engine::TypeBuilder<BaseState>& type);
};
