/*
 * Turns the navigation system's debug view into coloured, slightly raised lines once per late
 * frame, one colour each for mesh edges, links and agent paths.
 */
#include "engine/render/NavigationDebugLines.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/DebugDraw.h"

namespace engine {
namespace {

constexpr Color kMeshEdge{0.2f, 0.8f, 1.0f, 0.6f};
constexpr Color kLink{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Color kPath{1.0f, 0.3f, 0.3f, 1.0f};
// Lifts the lines off the surface they lie on so the floor does not hide them.
constexpr Vector3 kLift{0, 0.05f, 0};

void DrawSegments(const std::vector<NavMeshSegment>& segments, const Color& color) {
  for (const NavMeshSegment& segment : segments) {
    DebugDraw::Line(segment.from + kLift, segment.to + kLift, color);
  }
}

}  // namespace

void NavigationDebugLines::AfterOnLateFrame() {
  // Tested before the debug view is requested, so nothing is gathered while drawing is off.
  if (!DebugDraw::enabled()) {
    return;
  }
  const NavigationSystem* navigation = world_.FindSystem<NavigationSystem>();
  // A world may run without navigation; then there is nothing to draw.
  if (!navigation) {
    return;
  }
  const NavMeshDebugView view = navigation->DebugView();
  DrawSegments(view.meshEdges, kMeshEdge);
  DrawSegments(view.links, kLink);
  for (const NavMeshDebugView::AgentPath& path : view.agentPaths) {
    // Joins each corner to the one before it, so a path of fewer than two corners draws nothing.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
      DebugDraw::Line(path.corners[i - 1] + kLift, path.corners[i] + kLift, kPath);
    }
  }
}

}  // namespace engine
