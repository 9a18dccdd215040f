#include "engine/render/DebugLineBatch.h"

#include <cstddef>

#include "engine/render/DebugDraw.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

DebugLineBatch::DebugLineBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

DebugLineBatch::~DebugLineBatch() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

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
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace engine
