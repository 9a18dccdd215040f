#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
class TypeBuilder;

// A connection that paths may take between two points walking cannot join: across a gap, up or
// down a ledge. Read when the navigation mesh is built; moving it later needs a rebuild. Each end is
// given by a transform, or else by a point in this object's local space. Both ends must lie within
// the mesh's agentClimb above or below walkable floor.
class NavLink final : public Component {
 public:
  static void Reflect(TypeBuilder<NavLink>& type);

  Ref<Transform> startTransform;
  Ref<Transform> endTransform;
  Vector3 startPoint{0};      // local metres; used when startTransform is none
  Vector3 endPoint{0, 0, 1};  // local metres; used when endTransform is none
  bool biDirectional = true;  // false: only from start to end

  [[nodiscard]] Vector3 startPosition() const;  // world space
  [[nodiscard]] Vector3 endPosition() const;
};

}  // namespace engine
