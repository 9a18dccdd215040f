#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TransformListener;

// Placement of an object: local position, rotation and scale relative to the parent, and the
// ordered list of children. Every SceneObject has exactly one, created with it.
class Transform final : public Component {
 public:
  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  // Takes the other transform's local position, rotation and scale exactly as they are.
  void CopyLocalPlacement(const Transform& other);
  [[nodiscard]] Vector3 localEulerDegrees() const;
  void SetLocalEulerDegrees(const Vector3& degrees);

  [[nodiscard]] Vector3 position() const;
  [[nodiscard]] Quaternion rotation() const;
  [[nodiscard]] Vector3 lossyScale() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  [[nodiscard]] Vector3 eulerDegrees() const;
  void SetEulerDegrees(const Vector3& degrees);

  [[nodiscard]] Vector3 forward() const;
  [[nodiscard]] Vector3 right() const;
  [[nodiscard]] Vector3 up() const;
  void SetForward(const Vector3& direction);

  // Turns so that forward points at `point` (and up stays as close to `worldUp` as it can).
  void LookAt(const Vector3& point, const Vector3& worldUp = math::kUp);
  void Rotate(const Vector3& eulerDegrees);  // about the local axes
  void Translate(const Vector3& offset);     // in world space

  [[nodiscard]] Vector3 TransformPoint(const Vector3& localPoint) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& localDirection) const;
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
  [[nodiscard]] Matrix4 localToWorldMatrix() const;
  [[nodiscard]] Matrix4 worldToLocalMatrix() const;

  [[nodiscard]] Transform* parent() const { return parent_; }
  [[nodiscard]] Transform& root();
  // Keeps the world placement when `keepWorldPlacement`, else keeps the local values.
  // A parent in another scene moves the object into that scene; a cycle is refused and logged.
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A direct child by name, or a path of names separated by '/'.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;  // true for itself

  // Increases whenever this transform or an ancestor moves; cheap change detection for systems.
  [[nodiscard]] std::uint64_t version() const;

  // Listeners hear of this transform's moves, children and layer until they are removed (adding one
  // twice adds it once). A change of its own placement or parent is always told; an ancestor's
  // move is told once until this transform's world placement is computed again (by reading it, or
  // by UpdateWorldPlacement), so that moving a parent of a large branch stays cheap. A listener
  // that reads nothing when it takes note of a move calls UpdateWorldPlacement to hear the next.
  void AddListener(TransformListener& listener);
  void RemoveListener(TransformListener& listener);
  void UpdateWorldPlacement() const { RefreshWorld(); }

 private:
  friend class SceneObject;
  friend class World;
  void DetachFromParent();
  // Records a change of this transform's placement: bumps its version, drops the cached world
  // placement of the branch and tells the listeners.
  void MarkMoved();
  // A stale transform's descendants are always stale too, so the walk stops at the first one that
  // already is.
  void DropWorldPlacement();
  void TellMoved();
  void TellChildrenChanged();
  void TellLayerChanged();
  void RefreshWorld() const;

  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t version_ = 0;
  std::vector<TransformListener*> listeners_;
  mutable Matrix4 worldMatrix_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool worldDirty_ = true;
};

}  // namespace engine
