#pragma once

#include "engine/anim/StateInfo.h"
#include "engine/content/AssetRef.h"

namespace engine {

class Animator;

// Code attached to a state of a controller, told when the state is entered and left. Derive from
// it, give the type a static Reflect (name and fields) and register it with the type registry;
// a controller then attaches it by type name with its field values:
//   "behaviours": [{"type": "WeaponReloadEvent", "fields": {...}}]
// Every animator gets its own instances, copied from the controller's, so a behaviour may keep
// state of its own. The callbacks run in the animation step of the frame: OnStateEntered when a
// transition into the state starts (or the layer starts in it), OnStateLeft when the transition
// out of it has finished.
//
// A data asset only in how it is made and read (by type name, with fields); it is never a file of
// its own.
class StateBehaviour : public DataAsset {
 public:
  virtual void OnStateEntered(Animator& /*animator*/, const StateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateLeft(Animator& /*animator*/, const StateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
