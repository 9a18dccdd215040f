/*
 * Draws particles in two passes through one shared vertex list. Additive quads go straight into
 * the list, while blended sprites are set aside, sorted by distance and added after the first
 * flush. GL state is set once around both passes.
 */
#include "engine/render/ParticleBatch.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

ParticleBatch::ParticleBatch()
    : vertexArray_(
          sizeof(Vertex),
          {{3, offsetof(Vertex, position)}, {2, offsetof(Vertex, corner)}, {4, offsetof(Vertex, color)}}) {}

int ParticleBatch::Draw(const std::vector<ParticleSystem*>& systems, ShaderProgram& shader,
                        const Matrix4& viewProjection, const Vector3& cameraPosition,
                        const Vector3& cameraRight, const Vector3& cameraUp) {
  shader.Use();
  shader.Set("uViewProjection", viewProjection);
  glEnable(GL_BLEND);
  // Particles are still depth-tested if testing is on, but write no depth, so one sprite can't cut
  // out another behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);

  struct Sprite {
    Vector3 centre;
    float size;
    Vector4 color;
    float distance;
  };
  std::vector<Sprite> blended;
  int drawn = 0;
  for (ParticleSystem* system : systems) {
    for (const Particle& particle : system->particles()) {
      const Color color = system->ColorOf(particle);
      const Sprite sprite{system->WorldPositionOf(particle), system->SizeOf(particle),
                          Vector4(color.r, color.g, color.b, color.a), 0};
      if (system->additive) {
        AddQuad(sprite.centre, sprite.size, sprite.color, cameraRight, cameraUp);
      } else {
        blended.push_back(sprite);
        // Squared distance sorts the same as distance and saves a square root.
        blended.back().distance = glm::length2(sprite.centre - cameraPosition);
      }
      ++drawn;
    }
  }
  // Has to come before any blended quad is added, or those would be drawn with the additive blend
  // function.
  Flush(shader, true);
  std::sort(blended.begin(), blended.end(),
            [](const Sprite& a, const Sprite& b) { return a.distance > b.distance; });
  for (const Sprite& sprite : blended) {
    AddQuad(sprite.centre, sprite.size, sprite.color, cameraRight, cameraUp);
  }
  Flush(shader, false);

  // Sets fixed values rather than what was active before: depth writes on, blending off, culling
  // on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  return drawn;
}

void ParticleBatch::AddQuad(const Vector3& centre, float size, const Vector4& color, const Vector3& right,
                            const Vector3& up) {
  const float half = size * 0.5f;
  const Vertex a{centre + (-right - up) * half, Vector2(-1, -1), color};
  const Vertex b{centre + (right - up) * half, Vector2(1, -1), color};
  const Vertex c{centre + (right + up) * half, Vector2(1, 1), color};
  const Vertex d{centre + (-right + up) * half, Vector2(-1, 1), color};
  // Two triangles sharing the diagonal from a to c.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void ParticleBatch::Flush(ShaderProgram& shader, bool additive) {
  if (vertices_.empty()) {
    return;
  }
  // Additive blending only sums onto the target, so its result does not depend on draw order; the
  // other mode does.
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  shader.Set("uBrightness", additive ? 3.0f : 1.0f);
  vertexArray_.Draw(GL_TRIANGLES, vertices_);
  // Emptied so the next pass starts fresh.
  vertices_.clear();
}

}  // namespace engine
