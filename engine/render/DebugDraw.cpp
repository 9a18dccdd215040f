/*
 * Keeps one process-wide list of timed lines behind static functions. Line adds to it only while
 * the flag is on, lines exposes it for drawing, and Age then shortens what is left.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>

namespace engine {
namespace {

struct DebugLines {
  bool enabled = false;
  std::vector<DebugLine> lines;
};

DebugLines& State() {
  static DebugLines state;
  return state;
}

}  // namespace

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
  DebugLines& state = State();
  if (state.enabled) {
    state.lines.push_back({from, to, color, std::max(seconds, 0.0f)});
  }
}

void DebugDraw::Ray(const Vector3& origin, const Vector3& direction, const Color& color, float seconds) {
  Line(origin, origin + direction, color, seconds);
}

void DebugDraw::SetEnabled(bool enabled) {
  State().enabled = enabled;
  if (!enabled) {
    Clear();
  }
}

bool DebugDraw::enabled() {
  return State().enabled;
}

const std::vector<DebugLine>& DebugDraw::lines() {
  return State().lines;
}

void DebugDraw::Age(float seconds) {
  std::vector<DebugLine>& lines = State().lines;
  for (DebugLine& line : lines) {
    line.remaining -= seconds;
  }
  // A line of 0.05 seconds aged by 0.02 goes on the third call. One of zero seconds goes on the
  // first.
  std::erase_if(lines, [](const DebugLine& line) { return line.remaining <= 0; });
}

void DebugDraw::Clear() {
  State().lines.clear();
}

}  // namespace engine
