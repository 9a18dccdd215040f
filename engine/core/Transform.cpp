/*
 * Keeps an object's local placement and derives its world placement on demand. Setters write local
 * values and end in MarkMoved, which marks the cached world matrix and rotation stale down the
 * branch; readers pass through RefreshWorld, which computes them again from the parent chain.
 * World-space setters convert into the parent's space and hand over to the local ones. A parent
 * pointer and that parent's child list change together, while an object without a parent stands in
 * its scene's root list instead.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformListener.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkMoved();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Kept at unit length, so that repeated Rotate calls do not let rounding build up into a
  // distorted matrix.
  localRotation_ = glm::normalize(rotation);
  MarkMoved();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkMoved();
}

void Transform::CopyLocalPlacement(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  // One call for all three values, so listeners hear of a single move.
  MarkMoved();
}

Vector3 Transform::localEulerDegrees() const {
  return math::EulerDegrees(localRotation_);
}

void Transform::SetLocalEulerDegrees(const Vector3& degrees) {
  SetLocalRotation(math::Euler(degrees));
}

Vector3 Transform::position() const {
  RefreshWorld();
  return Vector3(worldMatrix_[3]);
}

Quaternion Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  // Multiplied axis by axis up the chain, without regard to rotation: a parent scale of (2, 1, 1)
  // and a local scale of (3, 1, 1) give (6, 1, 1).
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::eulerDegrees() const {
  return math::EulerDegrees(rotation());
}

void Transform::SetEulerDegrees(const Vector3& degrees) {
  SetRotation(math::Euler(degrees));
}

Vector3 Transform::forward() const {
  return rotation() * math::kForward;
}

Vector3 Transform::right() const {
  return rotation() * math::kRight;
}

Vector3 Transform::up() const {
  return rotation() * math::kUp;
}

void Transform::SetForward(const Vector3& direction) {
  SetRotation(math::LookRotation(direction));
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp) {
  const Vector3 direction = point - position();
  // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
  if (glm::length2(direction) > 1e-12f) {
    SetRotation(math::LookRotation(direction, worldUp));
  }
}

void Transform::Rotate(const Vector3& eulerDegrees) {
  // The new turn is multiplied on the right, which makes it act about the already rotated local
  // axes.
  SetLocalRotation(localRotation_ * math::Euler(eulerDegrees));
}

void Transform::Translate(const Vector3& offset) {
  SetPosition(position() + offset);
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  return Vector3(localToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  return Vector3(worldToLocalMatrix() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
  return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

Matrix4 Transform::localToWorldMatrix() const {
  RefreshWorld();
  return worldMatrix_;
}

void Transform::RefreshWorld() const {
  if (!worldDirty_) {
    return;
  }
  Matrix4 local = glm::mat4_cast(localRotation_);
  // Scaling the columns of the rotation matrix applies scale first, then rotation, then the
  // translation in the last column.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vector4(localPosition_, 1.0f);
  if (parent_) {
    // Climbs until it meets an ancestor that is up to date, so the matrix used below is never a
    // stale one.
    parent_->RefreshWorld();
    worldMatrix_ = parent_->worldMatrix_ * local;
    // The rotation is cached apart from the matrix, whose columns also carry scale.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    worldMatrix_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Transform& Transform::root() {
  Transform* node = this;
  while (node->parent_) {
    node = node->parent_;
  }
  return *node;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  if (parent == parent_) {
    return;
  }
  // IsChildOf is true for the transform itself, so this also refuses making it its own parent.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: " + sceneObject().name() + " cannot become a child of its own descendant " +
                   parent->sceneObject().name(),
               &sceneObject());
    return;
  }
  // Read while the old parent is still linked; after the detach these would be relative to
  // nothing.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // Comes before the scene move: a root is taken off the list of the scene it reports, which must
  // still be the old one.
  DetachFromParent();
  World& world = sceneObject().world();
  Scene* targetScene = parent ? parent->sceneObject().scene() : sceneObject().scene();
  world.MoveToScene(sceneObject(), *targetScene);
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    parent->TellChildrenChanged();
  } else {
    targetScene->AddRoot(sceneObject());
  }
  sceneObject().RefreshActiveInTree();

  if (keepWorldPlacement) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ =
        parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation) : worldRotation;
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale is
    // zero, the world value is kept rather than divided by zero.
    localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  // The placement is final before the world is told, because ActiveChanged can run OnLoaded and
  // OnEnabled, which may read it.
  MarkMoved();
  world.ParentChanged(sceneObject());
  world.ActiveChanged(sceneObject());
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto found = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(found - parent_->children_.begin());
  }
  const std::vector<SceneObject*> roots = sceneObject().scene()->rootObjects();
  const auto found = std::find(roots.begin(), roots.end(), &sceneObject());
  return static_cast<int>(found - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    std::erase(parent_->children_, this);
    // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 2
    // gives B, C, A, and moving it to 5 does the same.
    index = std::clamp(index, 0, parent_->childCount());
    parent_->children_.insert(parent_->children_.begin() + index, this);
    parent_->TellChildrenChanged();
  } else {
    Scene& scene = *sceneObject().scene();
    scene.RemoveRoot(sceneObject());
    scene.AddRoot(sceneObject(), std::max(index, 0));
  }
  sceneObject().world().HierarchyChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->sceneObject().name() == first) {
      if (slash == std::string_view::npos) {
        return child;
      }
      // Siblings may share a name. For "Arm/Hand", an "Arm" without a "Hand" is passed over and
      // the next "Arm" is tried.
      if (Transform* found = child->Find(path.substr(slash + 1))) {
        return found;
      }
    }
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->parent_) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

std::uint64_t Transform::version() const {
  std::uint64_t sum = 0;
  for (const Transform* node = this; node; node = node->parent_) {
    // With counts of 3 here, 5 in the parent and 1 in the root the version is 9; moving the parent
    // makes it 10.
    sum += node->version_;
  }
  return sum;
}

// Afterwards the object is in no child list and no root list. SetParent links it again;
// destruction leaves it that way.
void Transform::DetachFromParent() {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->TellChildrenChanged();
    parent_ = nullptr;
    sceneObject().RefreshActiveInTree();
  } else if (Scene* scene = sceneObject().scene()) {
    scene->RemoveRoot(sceneObject());
  }
}

void Transform::AddListener(TransformListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
    listeners_.push_back(&listener);
  }
}

void Transform::RemoveListener(TransformListener& listener) {
  std::erase(listeners_, &listener);
}

// Only this transform's own count goes up: the version of a descendant sums its ancestors' counts,
// so it changes as well, while a descendant's count minus an ancestor's stays as it was.
void Transform::MarkMoved() {
  ++version_;
  // Already stale means the descendants are stale too, so only this transform's own listeners need
  // telling.
  if (worldDirty_) {
    TellMoved();
  } else {
    DropWorldPlacement();
  }
}

void Transform::DropWorldPlacement() {
  // Set before the listeners are told, so one that reads this transform's position gets the new
  // placement and not the cached one.
  worldDirty_ = true;
  TellMoved();
  for (Transform* child : children_) {
    if (!child->worldDirty_) {
      child->DropWorldPlacement();
    }
  }
}

void Transform::TellMoved() {
  for (TransformListener* listener : listeners_) {
    listener->TransformMoved(*this);
  }
}

void Transform::TellChildrenChanged() {
  for (TransformListener* listener : listeners_) {
    listener->ChildrenChanged(*this);
  }
}

void Transform::TellLayerChanged() {
  for (TransformListener* listener : listeners_) {
    listener->LayerChanged(*this);
  }
}

}  // namespace engine
