#pragma once

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;

// Calls the event's operation, through the type registry, on every component of the animator's
// object whose type has an operation of that name, with the event's argument. An argument that
// does not fit the operation, an object path or asset that cannot be found, and an event no
// component receives are logged as errors, once per clip and operation name.
void CallAnimationEvent(Animator& animator, const AnimationClip& clip, const AnimationEvent& event);

}  // namespace engine
