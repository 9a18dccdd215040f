/*
 * Looks up and stores the transform for each humanoid bone, and converts the map to and from JSON.
 * A bone's enum value is its slot in the array, while the name table supplies the JSON keys.
 * Reading, writing and copying all leave a bone without a transform as an empty slot or an absent
 * key.
 */
#include "engine/anim/HumanoidBoneMap.h"

#include <string>

namespace engine {
namespace {

std::size_t SlotOf(HumanoidBone bone) {
  return static_cast<std::size_t>(bone);
}

std::string BoneNameList() {
  std::string names;
  for (const auto& [bone, name] : EnumNames<HumanoidBone>::kValues) {
    names += names.empty() ? std::string(name) : std::string(", ") + name;
  }
  return names;
}

}  // namespace

Transform* HumanoidBoneMap::Get(HumanoidBone bone) const {
  // The range check turns LastBone, whose slot is one past the end, into nullptr here and into no
  // change in Set.
  const std::size_t slot = SlotOf(bone);
  return slot < bones_.size() ? bones_[slot].Get() : nullptr;
}

void HumanoidBoneMap::Set(HumanoidBone bone, Transform* transform) {
  const std::size_t slot = SlotOf(bone);
  if (slot < bones_.size()) {
    bones_[slot] = Ref<Transform>(transform);
  }
}

void FieldTraits<HumanoidBoneMap>::Read(const Json& value, HumanoidBoneMap& out, ReadContext& context) {
  if (!value.is_object()) {
    field_detail::Expected(context, "an object of humanoid bone names to object ids");
  }
  // Filled apart from the output, which is replaced only after the last entry has been read, so
  // bones missing from the JSON end up unmapped.
  HumanoidBoneMap read;
  for (const auto& [key, id] : value.items()) {
    ReadContext::Step step(context, key);
    const std::optional<HumanoidBone> bone = HumanBoneFromName(key);
    if (!bone) {
      field_detail::Expected(context, "a humanoid bone name (one of " + BoneNameList() + ")");
    }
    const auto isTransform = [](const Object& candidate) {
      return dynamic_cast<const Transform*>(&candidate) != nullptr;
    };
    read.Set(*bone, dynamic_cast<Transform*>(
                        field_detail::ReadReference(id, typeid(Transform), isTransform, context)));
  }
  out = std::move(read);
}

Json FieldTraits<HumanoidBoneMap>::Write(const HumanoidBoneMap& value, const WriteContext& context) {
  Json object = Json::object();
  for (const auto& [bone, name] : EnumNames<HumanoidBone>::kValues) {
    if (Transform* transform = value.Get(bone)) {
      object[name] = context.Reference(transform);
    }
  }
  return object;
}

void FieldTraits<HumanoidBoneMap>::Copy(const HumanoidBoneMap& from, HumanoidBoneMap& to,
                                        CopyContext& context) {
  for (std::size_t slot = 0; slot < from.bones_.size(); ++slot) {
    // Each reference goes through the copy context, so the copy holds what the context gives for
    // that object; a result that is not a Transform becomes null.
    to.bones_[slot] = Ref<Transform>(dynamic_cast<Transform*>(context.Remap(from.bones_[slot].Get())));
  }
}

}  // namespace engine
