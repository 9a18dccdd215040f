#pragma once

#include <array>
#include <vector>

#include <DetourPathCorridor.h>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMesh;

// The next few corners of a path, as far as the end or the next link.
struct PathCorners {
  static constexpr int kMax = 4;
  std::array<Vector3, kMax> points{};
  std::array<unsigned char, kMax> flags{};
  std::array<dtPolyRef, kMax> polygons{};
  int count = 0;

  [[nodiscard]] bool reachesEnd() const;  // the last corner is the path's end (or none is left)
  [[nodiscard]] bool endsAtLink() const;  // the last corner is where a link starts
  [[nodiscard]] float LengthFrom(const Vector3& position) const;  // metres through every corner
};

// The path one agent follows: a Detour corridor of polygons from the agent to its target, trimmed
// as the agent moves and straightened when a shortcut comes into view. Planning is synchronous;
// the caller decides when (NavAgent plans once per navigation step at most).
class AgentPath {
 public:
  AgentPath();

  // No path; the agent stands at `position` on `polygon`.
  void Reset(dtPolyRef polygon, const Vector3& position);
  // Searches from the current position to `target`, a mesh point on `targetPolygon`.
  PathStatus Plan(const NavMesh& mesh, dtPolyRef targetPolygon, const Vector3& target);
  // Slides the end of a complete path to a nearby `target`; false when the slide is blocked and a
  // new Plan is needed.
  bool Retarget(const NavMesh& mesh, const Vector3& target);
  // Follows the agent to `position` along the surface; walls stop the slide.
  void MoveTo(const NavMesh& mesh, const Vector3& position);

  // The corners ahead; also shortens the path toward the corner after next when it is in view.
  PathCorners NextCorners(const NavMesh& mesh, float optimisationRange);
  // Replaces the first stretch of the path with a better one found by a short search.
  void OptimiseTopology(const NavMesh& mesh);
  // Moves the path's start over the link `link` (the last of NextCorners); gives its ends in the
  // direction of travel. False when the link is not on the path.
  bool CrossLink(const NavMesh& mesh, dtPolyRef link, Vector3& start, Vector3& end);

  // Every corner from the path's start to its end.
  [[nodiscard]] NavMeshPath FullPath(const NavMesh& mesh) const;

  [[nodiscard]] bool hasPath() const { return status_ != PathStatus::NoPath; }
  [[nodiscard]] PathStatus status() const { return status_; }
  [[nodiscard]] Vector3 position() const;
  [[nodiscard]] Vector3 target() const;
  [[nodiscard]] dtPolyRef polygon() const { return corridor_.getFirstPoly(); }

 private:
  // The corners, and a move or a retarget that changes nothing, are pure functions of the corridor
  // (its position, target and polygons) on one mesh, and a standing agent asks for them every step:
  // they are kept with the corridor they were found for, until it changes or is reset.
  struct Remembered {
    Vector3 position{0};
    Vector3 target{0};
    std::vector<dtPolyRef> polygons;
    bool valid = false;
    bool cornersKnown = false;
    PathCorners corners;
    bool restsKnown = false;
    Vector3 restingPosition{0};  // a move here leaves the corridor as it is
    bool reachesKnown = false;
    Vector3 reachedTarget{0};  // a retarget here succeeds and leaves the corridor as it is
  };

  [[nodiscard]] bool Unchanged() const;  // the corridor is still the one remembered
  void Remember();                       // remembers the corridor as it is, knowing nothing of it yet

  dtPathCorridor corridor_;
  PathStatus status_ = PathStatus::NoPath;
  Remembered remembered_;
};

}  // namespace engine
