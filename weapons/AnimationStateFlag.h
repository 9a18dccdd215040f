#pragma once

#include <string>

#include "engine/anim/StateBehaviour.h"

// A state behaviour that holds a bool parameter of its animator up while its state plays: set on
// entering the state, cleared on leaving it.
class AnimationStateFlag : public engine::StateBehaviour {
 public:
  void OnStateEntered(engine::Animator& animator, const engine::StateInfo& stateInfo,
                      int layerIndex) override;
  void OnStateLeft(engine::Animator& animator, const engine::StateInfo& stateInfo, int layerIndex) override;

 protected:
  explicit AnimationStateFlag(std::string flag) : flag_(std::move(flag)) {}

 private:
  std::string flag_;
};
