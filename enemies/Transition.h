#pragma once

#include "enemies/BaseState.h"
#include "enemies/Decision.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"

// Asks its decision once and moves the machine to one of two states; a RemainInState in either
// place means "stay". A missing state is not a RemainInState: choosing it leaves the machine with
// no state, which ends its state work for good.
class Transition final : public engine::DataAsset {
 public:
  engine::AssetRef<::Decision> Decision;
  engine::AssetRef<BaseState> TrueState;
  engine::AssetRef<BaseState> FalseState;

  void Execute(BaseStateMachine& stateMachine) const;

  static void Reflect(engine::TypeBuilder<Transition>& type);
};
