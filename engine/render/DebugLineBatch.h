#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {

class ShaderProgram;
struct DebugLine;

// Draws the development view's debug lines over the 3D picture (depth-tested, so they sit in it).
class DebugLineBatch {
 public:
  DebugLineBatch();
  ~DebugLineBatch();
  DebugLineBatch(const DebugLineBatch&) = delete;
  DebugLineBatch& operator=(const DebugLineBatch&) = delete;

  void Draw(const std::vector<DebugLine>& lines, ShaderProgram& shader, const Matrix4& viewProjection);

 private:
  struct Vertex {
    Vector3 position;
    Vector4 color;
  };
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
