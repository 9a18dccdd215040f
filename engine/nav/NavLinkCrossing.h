#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavLink.h"

namespace engine {

// The link an agent stands on, in its direction of travel.
struct NavLinkCrossing {
  bool valid = false;    // the agent is on a link
  Vector3 startPos{0};   // where the agent got on, on the mesh
  Vector3 endPos{0};     // the far end, on the mesh
  Ref<NavLink> navLink;  // the component that declared it
};

}  // namespace engine
