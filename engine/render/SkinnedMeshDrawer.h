#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshDrawer.h"

namespace engine {

// The renderer of an animated character's body part. Characters here are skeletons of scene
// objects, so a part is bound rigidly to one bone: it is drawn where `rootBone` is (its own
// transform when there is none), and the animation moves it by moving the bone.
class SkinnedMeshDrawer : public MeshDrawer {
 public:
  Ref<Transform> rootBone;

  static void Reflect(TypeBuilder<SkinnedMeshDrawer>& type);

  [[nodiscard]] Matrix4 drawMatrix() const override;
};

}  // namespace engine
