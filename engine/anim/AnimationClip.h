#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/BoneCurve.h"
#include "engine/content/FieldContext.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

// A named operation called on the components of the animator's object when playback crosses
// `time`, with at most one argument.
struct AnimationEvent {
  float time = 0;  // seconds from the clip's start, 0..duration
  std::string operation;
  ArgumentKind argument = ArgumentKind::None;
  int intParameter = 0;
  float floatParameter = 0;
  // The text (String), the path of an object below the animator's object (Object, "" for the
  // object itself) or the content path of an asset (Asset).
  std::string stringParameter;
};

// Keyframed bone motion and the events placed in it. Immutable once read, shared by every
// animator whose controller uses it.
//
// Content form (a file of its own, or an entry of a controller's "clips"):
//   {"duration": 1.0,
//    "curves": [{"path": "Hips/Spine" | "humanBone": "Spine", "property": "Rotation",
//                "interpolation": "Linear", "keys": [{"time": 0, "value": [0, 10, 0]}, ...]}],
//    "events": [{"time": 0.5, "operation": "FootSteps"},
//               {"time": 0.7, "operation": "OnWeaponSwitch", "int": 1}]}
// Rotation values are Euler angles in degrees, positions metres in the parent's space. An event
// takes at most one of "int", "float", "string", "object" (a path below the animator's object) or
// "asset" (a content path).
class AnimationClip {
 public:
  AnimationClip(std::string name, float duration, std::vector<BoneCurve> curves,
                std::vector<AnimationEvent> events);

  // Reads the content form; throws ContentError at the offending value.
  static std::shared_ptr<AnimationClip> Read(const Json& value, ReadContext& context, std::string name);

  // The content path of a clip file, or "<controller path>#<name>" for a clip inside a controller.
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] float duration() const { return duration_; }  // seconds, > 0
  [[nodiscard]] const std::vector<BoneCurve>& curves() const { return curves_; }
  [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }  // by time

 private:
  std::string name_;
  float duration_;
  std::vector<BoneCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
