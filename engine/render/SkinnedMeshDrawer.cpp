/*
 * Ties a skinned mesh to the scene objects that act as its bones. OnBegin() looks up one bone for
 * each joint by name, measures how far the mesh reaches from its joints and checks whether the far
 * mesh can share the pose. Later, skinnedPose() combines the bones' current matrices with the
 * skin's inverse bind matrices and derives a bounding sphere. Meshes without a skin get no pose
 * and are placed by drawMatrix() alone.
 */
#include "engine/render/SkinnedMeshDrawer.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Searches depth first, starting with the given object itself; of several objects with the same
// name, the first one met wins.
Transform* FindBone(Transform& under, const std::string& name) {
  if (under.sceneObject().name() == name) {
    return &under;
  }
  for (Transform* child : under.children()) {
    if (Transform* found = FindBone(*child, name)) {
      return found;
    }
  }
  return nullptr;
}

// Weights 0.2, 0.5, 0.3, 0 pick slot 1 and return the joint index stored there; on a tie the lower
// slot stays.
int HeaviestJoint(const SkinVertex& vertex) {
  int heaviest = 0;
  for (int slot = 1; slot < 4; ++slot) {
    if (vertex.weights[slot] > vertex.weights[heaviest]) {
      heaviest = slot;
    }
  }
  return static_cast<int>(vertex.joints[heaviest]);
}

// How far the mesh reaches past its joints in the rest pose, so that the bent mesh lies within
// that distance of the bones.
float ReachOf(const Mesh& mesh) {
  const MeshSkin& skin = *mesh.skin;
  float reach = 0;
  for (std::size_t v = 0; v < mesh.vertices.size() && v < skin.vertices.size(); ++v) {
    const auto joint = static_cast<std::size_t>(HeaviestJoint(skin.vertices[v]));
    // The inverse bind matrix takes the mesh's space to the joint's, so the last column of its
    // inverse is the joint's rest position in the mesh.
    const Vector3 restJoint(glm::inverse(skin.joints[joint].inverseBind)[3]);
    reach = std::max(reach, glm::distance(mesh.vertices[v].position, restJoint));
  }
  return reach;
}

// Order matters, and lists of different lengths are unequal. Matrix entries may differ by up to
// 0.0001: a gap of 0.00005 passes, one of 0.001 does not.
bool SameJoints(const MeshSkin& a, const MeshSkin& b) {
  constexpr float kTolerance = 1e-4f;
  return std::equal(
      a.joints.begin(), a.joints.end(), b.joints.begin(), b.joints.end(),
      [](const SkinJoint& one, const SkinJoint& other) {
        for (int column = 0; column < 4; ++column) {
          if (glm::any(glm::greaterThan(glm::abs(one.inverseBind[column] - other.inverseBind[column]),
                                        Vector4(kTolerance)))) {
            return false;
          }
        }
        return one.name == other.name;
      });
}

}  // namespace

void SkinnedMeshDrawer::Reflect(TypeBuilder<SkinnedMeshDrawer>& type) {
  type.Name("SkinnedMeshDrawer")
      .Inherits<MeshDrawer>()
      .Field("rootBone", &SkinnedMeshDrawer::rootBone)
      .Working("boundJoints", &SkinnedMeshDrawer::boundJoints_);
}

void SkinnedMeshDrawer::OnBegin() {
  BindJoints();
}

Transform& SkinnedMeshDrawer::SearchRoot() const {
  Transform* bone = rootBone.Get();
  return bone ? *bone : transform().root();
}

void SkinnedMeshDrawer::BindJoints() {
  joints_.clear();
  boundJoints_ = 0;
  const Mesh* skinned = drawnMesh();
  if (!skinned || !skinned->skin) {
    return;
  }
  Transform& searchRoot = SearchRoot();
  for (const SkinJoint& joint : skinned->skin->joints) {
    Transform* bone = FindBone(searchRoot, joint.name);
    if (!bone) {
      Log::Error("SkinnedMeshDrawer: no bone \"" + joint.name + "\" under \"" +
                     searchRoot.sceneObject().name() + "\" for the skin of " + mesh.path() +
                     "; that joint follows the drawer's object",
                 this);
    }
    // A missing bone is stored as an empty reference too, so that joints_[i] keeps matching joint
    // i of the skin.
    joints_.emplace_back(bone);
    boundJoints_ += bone ? 1 : 0;
  }
  reach_ = ReachOf(*skinned);
  CheckFarMesh(*skinned);
}

// The mesh passed in must have a skin. Having no far mesh counts as fitting, which leaves the
// choice to MeshDrawer.
void SkinnedMeshDrawer::CheckFarMesh(const Mesh& skinned) {
  const Mesh* far = farMesh.Get();
  farMeshFits_ = !far || (far->skin && SameJoints(*far->skin, *skinned.skin));
  if (!farMeshFits_) {
    Log::Error("SkinnedMeshDrawer: the far mesh " + farMesh.path() + " has not the joints of " + mesh.path() +
                   "; " + mesh.path() + " is drawn at every distance",
               this);
  }
}

const Mesh* SkinnedMeshDrawer::drawnMeshAt(float metres) const {
  return farMeshFits_ ? MeshDrawer::drawnMeshAt(metres) : drawnMesh();
}

// With a skin, rootBone is just where the bone search starts, so the drawer's own transform is
// returned even when rootBone is set.
Matrix4 SkinnedMeshDrawer::drawMatrix() const {
  const Transform* bone = rootBone.Get();
  const Mesh* drawn = drawnMesh();
  return bone && !(drawn && drawn->skin) ? bone->localToWorldMatrix() : transform().localToWorldMatrix();
}

// The result points at pose_, which the next call overwrites. Null means that there is no skin, or
// that the drawn mesh's joint count differs from what was bound, as after a change of mesh without
// a new binding.
const SkinnedPose* SkinnedMeshDrawer::skinnedPose() const {
  const Mesh* drawn = drawnMesh();
  if (!drawn || !drawn->skin || joints_.size() != drawn->skin->joints.size()) {
    return nullptr;
  }
  const std::vector<SkinJoint>& skin = drawn->skin->joints;
  pose_.joints.resize(skin.size());
  pose_.centre = Vector3(0);
  bonePositions_.resize(skin.size());
  for (std::size_t i = 0; i < skin.size(); ++i) {
    const Transform* bone = joints_[i].Get();
    const Matrix4 boneMatrix = (bone ? *bone : transform()).localToWorldMatrix();
    // Right to left: a rest-pose vertex goes from the mesh's space to the joint's, then to the
    // world with the bone's current matrix.
    pose_.joints[i] = boneMatrix * skin[i].inverseBind;
    bonePositions_[i] = Vector3(boneMatrix[3]);
    pose_.centre += bonePositions_[i];
  }
  pose_.centre /= static_cast<float>(skin.size());
  float farthest = 0;
  for (const Vector3& position : bonePositions_) {
    farthest = std::max(farthest, glm::distance(position, pose_.centre));
  }
  // Bones at x = 0 and x = 2 have their centre at 1 and a farthest distance of 1; with a reach of
  // 0.3 the radius is 1.3.
  pose_.radius = farthest + reach_;
  return &pose_;
}

}  // namespace engine
