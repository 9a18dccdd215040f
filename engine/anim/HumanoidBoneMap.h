#pragma once

#include <array>

#include "engine/anim/HumanoidBone.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Which transform of a rig plays which humanoid bone. Weak references: a bone destroyed with a
// severed limb reads as none, never as a dangling pointer.
//
// Content form: {"Hips": "hipsId", "Head": "headId", ...} with the ids of the rig's objects.
class HumanoidBoneMap {
 public:
  // The transform mapped to `bone`, or nullptr when it is unmapped or gone.
  [[nodiscard]] Transform* Get(HumanoidBone bone) const;
  void Set(HumanoidBone bone, Transform* transform);

 private:
  friend struct FieldTraits<HumanoidBoneMap>;
  std::array<Ref<Transform>, kHumanBoneCount> bones_;
};

template <>
struct FieldTraits<HumanoidBoneMap> {
  static void Read(const Json& value, HumanoidBoneMap& out, ReadContext& context);
  static Json Write(const HumanoidBoneMap& value, const WriteContext& context);
  static void Copy(const HumanoidBoneMap& from, HumanoidBoneMap& to, CopyContext& context);
};

}  // namespace engine
