/*
 * Stores one value slot per controller parameter; Reset creates the slots, so it must run before
 * an index is used.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Math.h"

namespace engine {

void AnimatorParameters::Reset(const AnimationController& controller) {
  values_.clear();
  for (const AnimationControllerParameter& parameter : controller.parameters()) {
    values_.push_back(
        {.number = parameter.defaultFloat, .integer = parameter.defaultInt, .flag = parameter.defaultBool});
  }
}

void AnimatorParameters::SetFloat(int index, float value) {
  Value& slot = values_[Slot(index)];
  slot.number = value;
  // Stops the spring as well, or the next DampFloat would start with speed left over from an
  // earlier target.
  slot.velocity = 0;
}

void AnimatorParameters::DampFloat(int index, float target, float dampTime, float deltaTime) {
  if (dampTime <= 0) {
    SetFloat(index, target);
    return;
  }
  Value& slot = values_[Slot(index)];
  slot.number = math::SmoothDamp(slot.number, target, slot.velocity, dampTime, deltaTime);
}

}  // namespace engine
