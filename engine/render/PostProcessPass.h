#pragma once

#include <epoxy/gl.h>

#include "engine/render/RenderTarget.h"

namespace engine {

class PostProcessing;
class ShaderProgram;

struct PostProcessSettings {
  bool enabled = true;
  bool bloom = true;
  float exposure = 1;
  float bloomThreshold = 1;
  float bloomIntensity = 0.35f;
  float vignetteIntensity = 0.3f;
};

// Turns the linear 3D picture into the one on screen: bloom (bright pass at half resolution,
// then a separable blur), tone mapping and vignette when enabled, display gamma always.
class PostProcessPass {
 public:
  PostProcessPass(ShaderProgram& bright, ShaderProgram& blur, ShaderProgram& composite);
  ~PostProcessPass();
  PostProcessPass(const PostProcessPass&) = delete;
  PostProcessPass& operator=(const PostProcessPass&) = delete;

  // Draws `scene` into the default framebuffer over `width` x `height` pixels.
  void Run(const RenderTarget& scene, const PostProcessSettings& settings, int width, int height);
  // One triangle over the whole target, for the program in use to make from gl_VertexID.
  void DrawFullscreen() const;

 private:
  ShaderProgram& bright_;
  ShaderProgram& blur_;
  ShaderProgram& composite_;
  RenderTarget bloomA_;
  RenderTarget bloomB_;
  GLuint emptyVertexArray_ = 0;
};

}  // namespace engine
