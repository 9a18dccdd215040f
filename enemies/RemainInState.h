#pragma once

#include "enemies/BaseState.h"

// Put in a transition in place of a state: the machine stays where it is (see Transition).
class RemainInState final : public BaseState {
 public:
  static void Reflect(engine::TypeBuilder<RemainInState>& type);
};
