/*
 * Expands each debug line into two coloured vertices and draws them all in one call. vertices_ is
 * a member so that its memory is reused from frame to frame.
 */
#include "engine/render/DebugLineBatch.h"

#include <cstddef>

#include "engine/render/DebugDraw.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

DebugLineBatch::DebugLineBatch()
    : vertexArray_(sizeof(Vertex), {{3, offsetof(Vertex, position)}, {4, offsetof(Vertex, color)}}) {}

void DebugLineBatch::Draw(const std::vector<DebugLine>& lines, ShaderProgram& shader,
                          const Matrix4& viewProjection) {
  if (lines.empty()) {
    return;
  }
  vertices_.clear();
  for (const DebugLine& line : lines) {
    const Vector4 color(line.color.r, line.color.g, line.color.b, line.color.a);
    vertices_.push_back({line.from, color});
    vertices_.push_back({line.to, color});
  }
  shader.Use();
  shader.Set("uViewProjection", viewProjection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  vertexArray_.Draw(GL_LINES, vertices_);
  // Blending is left off afterwards, whatever it was before, while the depth test is not touched.
  glDisable(GL_BLEND);
}

}  // namespace engine
