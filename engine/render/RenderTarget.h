#pragma once

#include <epoxy/gl.h>

namespace engine {

// An offscreen picture: a colour texture that later passes sample, with a depth buffer for the
// 3D pass. With samples > 0 the 3D pass draws into multisampled buffers that Resolve() folds into
// the texture. Rebuilt by Ensure() whenever the size, format or sample count changes.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // `colorFormat` a sized format such as GL_RGBA16F; `samples` 0 for none.
  void Ensure(int width, int height, GLenum colorFormat, bool withDepth, int samples = 0);
  // Binds the buffers to draw into and sets the viewport to the whole target.
  void BindForDrawing() const;
  // Multisampled targets: copies the samples into the colour texture. Others: nothing.
  void Resolve() const;

  [[nodiscard]] GLuint colorTexture() const { return colorTexture_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] GLenum format() const { return format_; }

 private:
  void Release();

  int width_ = 0;
  int height_ = 0;
  GLenum format_ = 0;
  bool withDepth_ = false;
  int samples_ = 0;
  GLuint resolvedFramebuffer_ = 0;
  GLuint colorTexture_ = 0;
  GLuint depthBuffer_ = 0;
  GLuint multisampleFramebuffer_ = 0;
  GLuint multisampleColor_ = 0;
  GLuint multisampleDepth_ = 0;
};

}  // namespace engine
