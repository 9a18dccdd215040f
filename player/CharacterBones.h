#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Varnhold::CharacterController {

// The main bones of a character, for content that wants to name them; nothing reads it.
struct CharacterBones {
  engine::Ref<engine::Transform> Root;
  engine::Ref<engine::Transform> LeftHips;
  engine::Ref<engine::Transform> LeftKnee;
  engine::Ref<engine::Transform> LeftFoot;
  engine::Ref<engine::Transform> RightHips;
  engine::Ref<engine::Transform> RightKnee;
  engine::Ref<engine::Transform> RightFoot;
  engine::Ref<engine::Transform> LeftArm;
  engine::Ref<engine::Transform> LeftElbow;
  engine::Ref<engine::Transform> RightArm;
  engine::Ref<engine::Transform> RightElbow;
  engine::Ref<engine::Transform> MiddleSpine;
  engine::Ref<engine::Transform> Head;

  static void Reflect(engine::TypeBuilder<CharacterBones>& type);
};

}  // namespace Varnhold::CharacterController
