/*
 * Blends the playing states of the layers into one local pose and writes it to the bones. Bind
 * comes first: it gives each bone a slot, records its rest pose and maps clip curves to slots.
 * Each frame then needs Reset, ApplyLayer from the base layer upwards, and Write. Within a layer,
 * Accumulate adds weighted samples to per-slot sums, which ApplyLayer mixes over the pose built so
 * far and clears for the next layer.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

Transform* Resolve(Transform& root, const HumanoidBoneMap& humanBones, const CurveTarget& target) {
  if (target.humanBone) {
    return humanBones.Get(*target.humanBone);
  }
  return target.path.empty() ? &root : root.Find(target.path);
}

std::string Describe(const CurveTarget& target) {
  return target.humanBone ? "the humanoid bone " + std::string(HumanBoneName(*target.humanBone))
                          : "\"" + target.path + "\"";
}

// For a 2 s clip, a normalised time of 2.25 gives 0.5 s when the state loops and holds at 2 s when
// it does not.
float ClipTime(const AnimationClip& clip, const AnimatorState& state, double normalisedTime) {
  const double pass =
      state.loop ? normalisedTime - std::floor(normalisedTime) : std::min(normalisedTime, 1.0);
  return static_cast<float>(pass * clip.duration());
}

}  // namespace

void AnimatorPose::Bind(Transform& root, const HumanoidBoneMap& humanBones,
                        const AnimationController& controller) {
  bones_.clear();
  curveSlots_.clear();
  std::vector<std::string> missing;
  for (const auto& clip : controller.clips()) {
    std::vector<int>& slots = curveSlots_.emplace_back();
    for (const BoneCurve& curve : clip->curves()) {
      Transform* bone = Resolve(root, humanBones, curve.target());
      // Several clips often animate the same bone, so each missing target is listed once.
      if (!bone && std::find(missing.begin(), missing.end(), Describe(curve.target())) == missing.end()) {
        missing.push_back(Describe(curve.target()));
      }
      // A missing bone still gets an entry, -1, because Accumulate pairs slots and curves by
      // position.
      slots.push_back(bone ? SlotOf(*bone) : -1);
    }
  }
  if (!missing.empty()) {
    std::string list;
    for (const std::string& target : missing) {
      list += (list.empty() ? "" : ", ") + target;
    }
    Log::Warning("Animator on \"" + root.sceneObject().HierarchyPath() + "\": the clips of \"" +
                     controller.name() +
                     "\" animate bones the rig does not have, which stay as they are: " + list,
                 &root.sceneObject());
  }
  // Humanoid bones get slots even if no clip moves them. Write then returns them to rest each
  // frame, so changes made after it, such as inverse kinematics, do not build up.
  for (const auto& [bone, name] : EnumNames<HumanoidBone>::kValues) {
    if (Transform* transform = humanBones.Get(bone)) {
      SlotOf(*transform);
    }
  }
  // The arrays are sized only now, once no more slots will be added.
  const std::size_t count = bones_.size();
  positions_.assign(count, Vector3(0));
  rotations_.assign(count, Quaternion(1, 0, 0, 0));
  positionSums_.assign(count, Vector3(0));
  positionWeights_.assign(count, 0.0f);
  rotationSums_.assign(count, Quaternion(0, 0, 0, 0));
  rotationWeights_.assign(count, 0.0f);
  isTouched_.assign(count, 0);
  touched_.clear();
  touched_.reserve(count);
  Reset();
}

// Returns the existing slot if the bone has one, so curves for the same bone share it. The local
// pose at the first request becomes its rest pose, so Bind must run before the bone is animated.
int AnimatorPose::SlotOf(Transform& transform) {
  for (std::size_t slot = 0; slot < bones_.size(); ++slot) {
    if (bones_[slot].transform.Get() == &transform) {
      return static_cast<int>(slot);
    }
  }
  bones_.push_back({.transform = Ref<Transform>(transform),
                    .restPosition = transform.localPosition(),
                    .restRotation = transform.localRotation()});
  return static_cast<int>(bones_.size() - 1);
}

void AnimatorPose::Reset() {
  for (std::size_t slot = 0; slot < bones_.size(); ++slot) {
    positions_[slot] = bones_[slot].restPosition;
    rotations_[slot] = bones_[slot].restRotation;
  }
}

// A layer that has not started, or has no weight, leaves the pose as it is. During a transition
// with progress 0.25, the current state counts 0.75 and the next 0.25.
void AnimatorPose::ApplyLayer(const AnimatorLayerPlayback& layer, float weight) {
  if (layer.current().state < 0 || weight <= 0) {
    return;
  }
  const float progress = layer.inTransition() ? layer.transitionProgress() : 0.0f;
  Accumulate(layer.definition(), layer.current(), 1 - progress);
  if (layer.inTransition()) {
    Accumulate(layer.definition(), layer.next(), progress);
  }
  for (const int slot : touched_) {
    const auto index = static_cast<std::size_t>(slot);
    // Where the blended states animate a bone only in part, the pose below fills the rest.
    if (positionWeights_[index] > 0) {
      const Vector3 below = positions_[index];
      // If only the current state moves this bone at weight 0.75, the pose below supplies the
      // other 0.25. Without that share the position would be pulled toward the origin.
      const Vector3 blended = positionSums_[index] + below * std::max(0.0f, 1 - positionWeights_[index]);
      positions_[index] = glm::mix(below, blended, weight);
    }
    if (rotationWeights_[index] > 0) {
      Quaternion below = rotations_[index];
      // A quaternion and its negative are the same rotation, but adding opposite signs would
      // cancel them out, so the pose below is brought to the sum's side.
      if (glm::dot(below, rotationSums_[index]) < 0) {
        below = -below;
      }
      const Quaternion blended =
          glm::normalize(rotationSums_[index] + below * std::max(0.0f, 1 - rotationWeights_[index]));
      rotations_[index] = weight >= 1 ? blended : glm::slerp(rotations_[index], blended, weight);
    }
    // Only touched slots are cleared, which is enough because Accumulate writes to no others.
    positionSums_[index] = Vector3(0);
    positionWeights_[index] = 0;
    rotationSums_[index] = Quaternion(0, 0, 0, 0);
    rotationWeights_[index] = 0;
    isTouched_[index] = 0;
  }
  touched_.clear();
}

void AnimatorPose::Accumulate(const AnimationControllerLayer& layer, const StatePlayhead& playhead,
                              float weight) {
  if (weight <= 0) {
    return;
  }
  const AnimatorState& state = layer.states[static_cast<std::size_t>(playhead.state)];
  const auto& children = state.motion.children();
  for (std::size_t child = 0; child < children.size(); ++child) {
    // A state at 0.25 of a transition whose child has blend weight 0.5 adds that clip at 0.125.
    const float childWeight = weight * playhead.weights[child];
    if (childWeight <= 0) {
      continue;
    }
    const AnimationClip& clip = *children[child].clip;
    const float time = ClipTime(clip, state, playhead.normalisedTime);
    const std::vector<int>& slots = curveSlots_[static_cast<std::size_t>(children[child].clipIndex)];
    for (std::size_t curveIndex = 0; curveIndex < slots.size(); ++curveIndex) {
      const int slot = slots[curveIndex];
      if (slot < 0) {
        continue;
      }
      Touch(slot);
      const auto index = static_cast<std::size_t>(slot);
      const BoneCurve& curve = clip.curves()[curveIndex];
      if (curve.property() == CurveProperty::Position) {
        positionSums_[index] += curve.NearestPoint(time) * childWeight;
        positionWeights_[index] += childWeight;
      } else {
        Quaternion rotation = curve.SampleRotation(time);
        // Keeps the samples on one side so they add up rather than cancel. The first sample meets
        // a zero sum, giving a dot product of 0, and keeps its sign.
        if (glm::dot(rotation, rotationSums_[index]) < 0) {
          rotation = -rotation;
        }
        rotationSums_[index] += rotation * childWeight;
        rotationWeights_[index] += childWeight;
      }
    }
  }
}

// The flag keeps a slot from being listed twice when several clips move the same bone.
void AnimatorPose::Touch(int slot) {
  const auto index = static_cast<std::size_t>(slot);
  if (!isTouched_[index]) {
    isTouched_[index] = 1;
    touched_.push_back(slot);
  }
}

void AnimatorPose::Write() const {
  for (std::size_t slot = 0; slot < bones_.size(); ++slot) {
    Transform* transform = bones_[slot].transform.Get();
    // A bone whose transform is gone is skipped but keeps its slot, so the other indices stay
    // valid.
    if (!transform) {
      continue;
    }
    // Unchanged bones are left alone so that their transforms do not count as moved.
    if (transform->localPosition() != positions_[slot]) {
      transform->SetLocalPosition(positions_[slot]);
    }
    // Normalised before the comparison, so the value compared is the one that would be set.
    const Quaternion rotation = glm::normalize(rotations_[slot]);
    if (transform->localRotation() != rotation) {
      transform->SetLocalRotation(rotation);
    }
  }
}

}  // namespace engine
