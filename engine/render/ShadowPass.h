#pragma once

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {

// The sun's shadow map: depth seen from the light over a box that covers the part of the view
// within the quality level's shadow distance. The box is a sphere's bounds moved in whole texels,
// so shadows keep still while the camera turns and moves.
class ShadowPass {
 public:
  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // Extra metres behind the covered sphere (toward the light) whose casters still throw shadows.
  static constexpr float kCasterReach = 60;

  void Ensure(int resolution);
  // `frustumCorners`: the eight corners of the view between near and the shadow distance.
  void Fit(const Vector3 (&frustumCorners)[8], const Vector3& lightDirection);
  // Binds the map for drawing, clears it and sets the viewport.
  void Begin() const;

  [[nodiscard]] const Matrix4& lightMatrix() const { return lightMatrix_; }  // world -> clip
  [[nodiscard]] GLuint depthTexture() const { return depthTexture_; }
  [[nodiscard]] int resolution() const { return resolution_; }
  [[nodiscard]] float texelWorldSize() const { return texelWorldSize_; }  // metres per shadow texel

 private:
  void Release();

  int resolution_ = 0;
  GLuint framebuffer_ = 0;
  GLuint depthTexture_ = 0;
  Matrix4 lightMatrix_{1};
  float texelWorldSize_ = 0;
};

}  // namespace engine
