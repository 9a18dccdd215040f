#pragma once

#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshDrawer.h"

namespace engine {

// The renderer of an animated character's body. Characters are skeletons of scene objects that
// the animators and the inverse kinematics move; the drawer follows them in one of two ways:
//   - a mesh with a skin (a glTF file) bends with the bones: each joint of the skin follows the
//     scene object of its name among `rootBone` and its descendants (the drawer's root object's
//     tree when there is no `rootBone`), bound when the drawer begins. The skin's rest pose must
//     be the bones' own: the inverse bind matrices undo it.
//   - a mesh without a skin is a part bound rigidly to one bone: it is drawn where `rootBone` is
//     (its own transform when there is none).
// A `farMesh` stands in for a skinned mesh only when its skin has the same joints (names, order
// and rest pose), so that one pose bends either; otherwise it is reported and never drawn.
class SkinnedMeshDrawer : public MeshDrawer {
 public:
  Ref<Transform> rootBone;

  static void Reflect(TypeBuilder<SkinnedMeshDrawer>& type);

  void OnBegin() override;

  [[nodiscard]] Matrix4 drawMatrix() const override;
  [[nodiscard]] const SkinnedPose* skinnedPose() const override;
  [[nodiscard]] const Mesh* drawnMeshAt(float metres) const override;

  // How many of the skin's joints found their bone; a missing one follows the drawer's object.
  [[nodiscard]] int boundJoints() const { return boundJoints_; }

 private:
  void BindJoints();
  void CheckFarMesh(const Mesh& skinned);
  [[nodiscard]] Transform& SearchRoot() const;

  std::vector<Ref<Transform>> joints_;
  float reach_ = 0;  // metres the mesh extends past the joint it follows most
  int boundJoints_ = 0;
  bool farMeshFits_ = true;  // false: the far mesh's skin is not the mesh's
  mutable SkinnedPose pose_;
  mutable std::vector<Vector3> bonePositions_;
};

}  // namespace engine
