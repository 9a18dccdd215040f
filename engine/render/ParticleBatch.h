#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/StreamVertexArray.h"

namespace engine {

class ParticleSystem;
class ShaderProgram;

// Draws the particles of every system as camera-facing quads: additive ones first (their order
// does not matter), then blended ones from far to near.
class ParticleBatch {
 public:
  ParticleBatch();

  // Returns the number of particles drawn.
  int Draw(const std::vector<ParticleSystem*>& systems, ShaderProgram& shader, const Matrix4& viewProjection,
           const Vector3& cameraPosition, const Vector3& cameraRight, const Vector3& cameraUp);

 private:
  struct Vertex {
    Vector3 position;
    Vector2 corner;
    Vector4 color;
  };
  void AddQuad(const Vector3& centre, float size, const Vector4& color, const Vector3& right,
               const Vector3& up);
  void Flush(ShaderProgram& shader, bool additive);

  StreamVertexArray vertexArray_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
