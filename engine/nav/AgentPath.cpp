/*
 * Keeps one agent's route in a Detour path corridor and answers where it leads next. Reset places
 * the agent and Plan fills the corridor; afterwards MoveTo slides its start, Retarget slides its
 * end, and NextCorners reads and shortens it. Repeated questions are answered from remembered_,
 * which holds only while position, target and polygons stay bit for bit the same. The mesh is not
 * part of that comparison, so Reset must be called when the mesh is replaced.
 */
#include "engine/nav/AgentPath.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

// A retargeted end that lands further than this from where it was asked to go was stopped by a wall.
constexpr float kRetargetTolerance = 0.01f;  // metres

Vector3 ToVector(const float* p) {
  return {p[0], p[1], p[2]};
}

// Bit for bit, so that -0 and 0 differ: what is remembered must be what Detour would be given.
bool SameBits(const Vector3& a, const Vector3& b) {
  return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

}  // namespace

bool PathCorners::reachesEnd() const {
  // No corners left counts as having arrived.
  return count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
}

// Detour cuts the corner list at the first off-mesh connection, so a link can only be the last
// corner.
bool PathCorners::endsAtLink() const {
  return count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
}

// From (0, 0, 0) through corners (3, 0, 0) and (3, 0, 4) this gives 3 + 4 = 7; with no corners it
// gives 0.
float PathCorners::LengthFrom(const Vector3& position) const {
  float length = 0;
  Vector3 previous = position;
  for (int i = 0; i < count; ++i) {
    length += glm::distance(previous, points[i]);
    previous = points[i];
  }
  return length;
}

AgentPath::AgentPath() {
  // The corridor has no polygon buffer before init. Its size equals that of the array in Plan, so
  // any path found there fits.
  corridor_.init(NavMesh::kMaxPathPolygons);
}

void AgentPath::Reset(dtPolyRef polygon, const Vector3& position) {
  corridor_.reset(polygon, &position.x);
  status_ = PathStatus::NoPath;
  // The mesh may have been replaced, and a new one can reuse the old one's polygon numbers.
  remembered_.valid = false;
}

PathStatus AgentPath::Plan(const NavMesh& mesh, dtPolyRef targetPolygon, const Vector3& target) {
  std::array<dtPolyRef, NavMesh::kMaxPathPolygons> polygons{};
  int count = 0;
  const Vector3 start = position();
  mesh.query().findPath(corridor_.getFirstPoly(), targetPolygon, &start.x, &target.x, &mesh.filter(),
                        polygons.data(), &count, NavMesh::kMaxPathPolygons);
  // Nothing was found: the corridor shrinks to the polygon under the agent and the status becomes
  // NoPath.
  if (count == 0) {
    Reset(corridor_.getFirstPoly(), start);
    return status_;
  }
  Vector3 end = target;
  const dtPolyRef last = polygons[static_cast<std::size_t>(count - 1)];
  // When the target cannot be reached, Detour returns a path to the polygon it found nearest to
  // it, so the last polygon tells a complete path from a partial one.
  const bool complete = last == targetPolygon;
  if (!complete) {
    // The corridor's end must lie on its last polygon, so a partial path ends at the point there
    // closest to the target.
    mesh.query().closestPointOnPoly(last, &target.x, &end.x, nullptr);
  }
  // Replaces the polygons and the target; the agent's position stays.
  corridor_.setCorridor(&end.x, polygons.data(), count);
  status_ = complete ? PathStatus::Complete : PathStatus::Partial;
  return status_;
}

bool AgentPath::Retarget(const NavMesh& mesh, const Vector3& target) {
  // A partial path already ends short of its goal, so sliding its end is no substitute for a new
  // search.
  if (status_ != PathStatus::Complete) {
    return false;
  }
  // The snapshot is taken before the slide, so that the check afterwards can tell whether the
  // slide changed anything.
  if (!Unchanged()) {
    Remember();
  }
  if (remembered_.reachesKnown && SameBits(remembered_.reachedTarget, target)) {
    return true;
  }
  if (!corridor_.moveTargetPosition(&target.x, &mesh.query(), &mesh.filter())) {
    return false;
  }
  // The slide stops at walls without failing, so the end is compared with the request: 5 mm off
  // counts as reached, 2 cm off does not.
  const bool reached = dtVdist(corridor_.getTarget(), &target.x) <= kRetargetTolerance;
  // A slide that altered the corridor is not remembered, because the snapshot no longer describes
  // it.
  if (reached && Unchanged()) {
    remembered_.reachesKnown = true;
    remembered_.reachedTarget = target;
  }
  return reached;
}

void AgentPath::MoveTo(const NavMesh& mesh, const Vector3& position) {
  if (!Unchanged()) {
    Remember();
  }
  // An agent standing still asks for the same position each step and skips the mesh query here.
  if (remembered_.restsKnown && SameBits(remembered_.restingPosition, position)) {
    return;
  }
  corridor_.movePosition(&position.x, &mesh.query(), &mesh.filter());
  if (Unchanged()) {
    remembered_.restsKnown = true;
    remembered_.restingPosition = position;
  }
}

PathCorners AgentPath::NextCorners(const NavMesh& mesh, float optimisationRange) {
  if (!hasPath()) {
    return {};
  }
  if (!Unchanged()) {
    Remember();
  }
  PathCorners& corners = remembered_.corners;
  if (!remembered_.cornersKnown) {
    std::array<float, PathCorners::kMax * 3> raw{};
    corners.count = corridor_.findCorners(raw.data(), corners.flags.data(), corners.polygons.data(),
                                          PathCorners::kMax, &mesh.query(), &mesh.filter());
    for (int i = 0; i < corners.count; ++i) {
      // Detour writes corners as flat triples, so corner 2 starts at raw[6].
      corners.points[static_cast<std::size_t>(i)] = ToVector(&raw[static_cast<std::size_t>(i) * 3]);
    }
    remembered_.cornersKnown = true;
  }
  // These corners describe the corridor before the shortening below. If that changes the polygons,
  // the next call finds Unchanged false and computes them again.
  const PathCorners found = corners;
  // The first corner is already in a straight line from the agent, so a shortcut can only be
  // gained toward the second.
  if (found.count > 1) {
    corridor_.optimizePathVisibility(&found.points[1].x, optimisationRange, &mesh.query(), &mesh.filter());
  }
  return found;
}

void AgentPath::OptimiseTopology(const NavMesh& mesh) {
  if (hasPath()) {
    corridor_.optimizePathTopology(&mesh.query(), &mesh.filter());
  }
}

bool AgentPath::CrossLink(const NavMesh& mesh, dtPolyRef link, Vector3& start, Vector3& end) {
  // Detour requires room for the link's two polygon references, which are not needed here. On
  // success the corridor's position becomes the far end of the link, which also outdates what was
  // remembered.
  std::array<dtPolyRef, 2> ends{};
  return corridor_.moveOverOffmeshConnection(link, ends.data(), &start.x, &end.x, &mesh.query());
}

// Leaves the corridor and the remembered answers untouched, unlike NextCorners. A partial path
// gives the corners up to where it ends, and at most kMaxPathPolygons corners are returned.
NavMeshPath AgentPath::FullPath(const NavMesh& mesh) const {
  NavMeshPath path;
  path.status = status_;
  if (!hasPath()) {
    return path;
  }
  std::vector<float> raw(static_cast<std::size_t>(NavMesh::kMaxPathPolygons) * 3);
  int count = 0;
  mesh.query().findStraightPath(corridor_.getPos(), corridor_.getTarget(), corridor_.getPath(),
                                corridor_.getPathCount(), raw.data(), nullptr, nullptr, &count,
                                NavMesh::kMaxPathPolygons);
  path.corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    path.corners.push_back(ToVector(&raw[static_cast<std::size_t>(i) * 3]));
  }
  return path;
}

bool AgentPath::Unchanged() const {
  const dtPolyRef* polygons = corridor_.getPath();
  // The cheap tests come first, and the four-iterator std::equal also returns false when the
  // polygon counts differ.
  return remembered_.valid && SameBits(position(), remembered_.position) &&
         SameBits(target(), remembered_.target) &&
         std::equal(polygons, polygons + corridor_.getPathCount(), remembered_.polygons.begin(),
                    remembered_.polygons.end());
}

void AgentPath::Remember() {
  const dtPolyRef* polygons = corridor_.getPath();
  remembered_.position = position();
  remembered_.target = target();
  remembered_.polygons.assign(polygons, polygons + corridor_.getPathCount());
  remembered_.valid = true;
  // All three answers belonged to the previous corridor and must go together with it.
  remembered_.cornersKnown = false;
  remembered_.restsKnown = false;
  remembered_.reachesKnown = false;
}

Vector3 AgentPath::position() const {
  return ToVector(corridor_.getPos());
}

Vector3 AgentPath::target() const {
  return ToVector(corridor_.getTarget());
}

}  // namespace engine
