/*
 * Defines the humanoid bones as consecutive numbers and pairs each with the name used for it in
 * content. HumanoidBoneMap uses the numbers as array slots and the names as the keys it reads and
 * writes. Both lookup functions search the one table from the front, so the names are spelled in a
 * single place.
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
enum class HumanoidBone {
  // Starts at 0 and counts up without gaps, which lets a bone's value serve directly as its slot
  // in an array of kHumanBoneCount entries.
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
  LastBone,  // the count, not a bone
};

template <>
struct EnumNames<HumanoidBone> {
  // Renaming an entry changes the keys that HumanoidBoneMap accepts and writes, so content that
  // uses the old name would no longer match.
  static constexpr std::array<std::pair<HumanoidBone, const char*>, 25> kValues{{
      {HumanoidBone::Hips, "Hips"},
      {HumanoidBone::LeftUpperLeg, "LeftUpperLeg"},
      {HumanoidBone::RightUpperLeg, "RightUpperLeg"},
      {HumanoidBone::LeftLowerLeg, "LeftLowerLeg"},
      {HumanoidBone::RightLowerLeg, "RightLowerLeg"},
      {HumanoidBone::LeftFoot, "LeftFoot"},
      {HumanoidBone::RightFoot, "RightFoot"},
      {HumanoidBone::Spine, "Spine"},
      {HumanoidBone::Chest, "Chest"},
      {HumanoidBone::UpperChest, "UpperChest"},
      {HumanoidBone::Neck, "Neck"},
      {HumanoidBone::Head, "Head"},
      {HumanoidBone::LeftShoulder, "LeftShoulder"},
      {HumanoidBone::RightShoulder, "RightShoulder"},
      {HumanoidBone::LeftUpperArm, "LeftUpperArm"},
      {HumanoidBone::RightUpperArm, "RightUpperArm"},
      {HumanoidBone::LeftLowerArm, "LeftLowerArm"},
      {HumanoidBone::RightLowerArm, "RightLowerArm"},
      {HumanoidBone::LeftHand, "LeftHand"},
      {HumanoidBone::RightHand, "RightHand"},
      {HumanoidBone::LeftToes, "LeftToes"},
      {HumanoidBone::RightToes, "RightToes"},
      {HumanoidBone::LeftEye, "LeftEye"},
      {HumanoidBone::RightEye, "RightEye"},
      {HumanoidBone::Jaw, "Jaw"},
  }};
};

// Follows the enum by itself when a bone is added before LastBone; the size of the table above
// does not.
inline constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanoidBone::LastBone);

[[nodiscard]] constexpr std::string_view HumanBoneName(HumanoidBone bone) {
  for (const auto& [value, name] : EnumNames<HumanoidBone>::kValues) {
    if (value == bone) {
      return name;
    }
  }
  return {};
}

// The match is exact, and an unknown name comes back as nullopt for the caller to handle.
[[nodiscard]] constexpr std::optional<HumanoidBone> HumanBoneFromName(std::string_view name) {
  for (const auto& [value, boneName] : EnumNames<HumanoidBone>::kValues) {
    if (name == boneName) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace engine
