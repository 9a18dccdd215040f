/*
 * Describes the thirteen bone references to the type registry: the root, three joints for each
 * leg, two for each arm, the middle spine and the head.
 */
#include "player/CharacterBones.h"

#include "engine/content/TypeRegistry.h"
namespace Varnhold::CharacterController {

void CharacterBones::Reflect(engine::TypeBuilder<CharacterBones>& type) {
  // A bone added to the struct needs its own entry here too, or it will not be among the reflected
  // fields.
  type.Name("CharacterBones")
      .Field("Root", &CharacterBones::Root)
      .Field("LeftHips", &CharacterBones::LeftHips)
      .Field("LeftKnee", &CharacterBones::LeftKnee)
      .Field("LeftFoot", &CharacterBones::LeftFoot)
      .Field("RightHips", &CharacterBones::RightHips)
      .Field("RightKnee", &CharacterBones::RightKnee)
      .Field("RightFoot", &CharacterBones::RightFoot)
      .Field("LeftArm", &CharacterBones::LeftArm)
      .Field("LeftElbow", &CharacterBones::LeftElbow)
      .Field("RightArm", &CharacterBones::RightArm)
      .Field("RightElbow", &CharacterBones::RightElbow)
      .Field("MiddleSpine", &CharacterBones::MiddleSpine)
      .Field("Head", &CharacterBones::Head);
}

}  // namespace Varnhold::CharacterController
