/*
 * Numbers the humanoid bones and converts between those numbers and their text names. Both lookups
 * walk the same table, so a name found for a bone leads back to that bone. They are constexpr and
 * need no setup, and a failed lookup is reported in the return value.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace engine {

// The bones of a humanoid skeleton that code can ask an animator for by meaning rather than by
// name. Rigs map them to their own transforms (see HumanoidBoneMap).
enum class HumanBodyBones {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  UpperChest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftToes,
  RightToes,
  LeftEye,
  RightEye,
  Jaw,
  // Must stay last: the values count up from 0, so this one equals the number of bones before it,
  // 25.
  LastBone,  // the count, not a bone
};

template <>
struct EnumNames<HumanBodyBones> {
  // A new bone needs an entry here as well as an enumerator, and the array size raised to match;
  // without the entry neither lookup finds it.
  static constexpr std::array<std::pair<HumanBodyBones, const char*>, 25> kValues{{
      {HumanBodyBones::Hips, "Hips"},
      {HumanBodyBones::LeftUpperLeg, "LeftUpperLeg"},
      {HumanBodyBones::RightUpperLeg, "RightUpperLeg"},
      {HumanBodyBones::LeftLowerLeg, "LeftLowerLeg"},
      {HumanBodyBones::RightLowerLeg, "RightLowerLeg"},
      {HumanBodyBones::LeftFoot, "LeftFoot"},
      {HumanBodyBones::RightFoot, "RightFoot"},
      {HumanBodyBones::Spine, "Spine"},
      {HumanBodyBones::Chest, "Chest"},
      {HumanBodyBones::UpperChest, "UpperChest"},
      {HumanBodyBones::Neck, "Neck"},
      {HumanBodyBones::Head, "Head"},
      {HumanBodyBones::LeftShoulder, "LeftShoulder"},
      {HumanBodyBones::RightShoulder, "RightShoulder"},
      {HumanBodyBones::LeftUpperArm, "LeftUpperArm"},
      {HumanBodyBones::RightUpperArm, "RightUpperArm"},
      {HumanBodyBones::LeftLowerArm, "LeftLowerArm"},
      {HumanBodyBones::RightLowerArm, "RightLowerArm"},
      {HumanBodyBones::LeftHand, "LeftHand"},
      {HumanBodyBones::RightHand, "RightHand"},
      {HumanBodyBones::LeftToes, "LeftToes"},
      {HumanBodyBones::RightToes, "RightToes"},
      {HumanBodyBones::LeftEye, "LeftEye"},
      {HumanBodyBones::RightEye, "RightEye"},
      {HumanBodyBones::Jaw, "Jaw"},
  }};
};

inline constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBodyBones::LastBone);

// Returns a view of a string literal, which stays valid for the whole run. LastBone has no entry,
// so it gives an empty view.
[[nodiscard]] constexpr std::string_view HumanBoneName(HumanBodyBones bone) {
  for (const auto& [value, name] : EnumNames<HumanBodyBones>::kValues) {
    if (value == bone) {
      return name;
    }
  }
  return {};
}

// Compares whole names, case included: "Head" is found, while "head" gives nullopt.
[[nodiscard]] constexpr std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
  for (const auto& [value, boneName] : EnumNames<HumanBodyBones>::kValues) {
    if (name == boneName) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace engine
