#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/StreamVertexArray.h"

namespace engine {

class ShaderProgram;
struct DebugLine;

// Draws the development view's debug lines over the 3D picture (depth-tested, so they sit in it).
class DebugLineBatch {
 public:
  DebugLineBatch();

  void Draw(const std::vector<DebugLine>& lines, ShaderProgram& shader, const Matrix4& viewProjection);

 private:
  struct Vertex {
    Vector3 position;
    Vector4 color;
  };
  StreamVertexArray vertexArray_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
