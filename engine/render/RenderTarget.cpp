/*
 * Builds and owns the GL objects of an offscreen picture. Ensure must run before BindForDrawing,
 * and after drawing Resolve brings the result into the colour texture. Without multisampling the
 * drawing goes straight into that texture; with it, a second framebuffer takes the drawing and
 * Resolve copies its colour across. The GL context must be current for all of this, the destructor
 * included.
 */
#include "engine/render/RenderTarget.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Checks whichever framebuffer is bound to GL_FRAMEBUFFER, so it must be called before the binding
// changes.
void CheckComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(std::string("render target (") + what + ") is incomplete: status " +
                             std::to_string(status));
  }
}

}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

// GL ignores the name 0, so objects that were not created need no test. Zeroing the names makes a
// second call harmless and tells Ensure that there is no texture.
void RenderTarget::Release() {
  glDeleteFramebuffers(1, &resolvedFramebuffer_);
  glDeleteTextures(1, &colorTexture_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteFramebuffers(1, &multisampleFramebuffer_);
  glDeleteRenderbuffers(1, &multisampleColor_);
  glDeleteRenderbuffers(1, &multisampleDepth_);
  resolvedFramebuffer_ = colorTexture_ = depthBuffer_ = 0;
  multisampleFramebuffer_ = multisampleColor_ = multisampleDepth_ = 0;
}

void RenderTarget::Ensure(int width, int height, GLenum colorFormat, bool withDepth, int samples) {
  if (width == width_ && height == height_ && colorFormat == format_ && withDepth == withDepth_ &&
      samples == samples_ && colorTexture_ != 0) {
    return;
  }
  Release();
  width_ = width;
  height_ = height;
  format_ = colorFormat;
  withDepth_ = withDepth;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = samples > maxSamples ? maxSamples : samples;

  glGenTextures(1, &colorTexture_);
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  // Storage made this way has a fixed size and format, which is why a change means a new texture.
  glTexStorage2D(GL_TEXTURE_2D, 1, colorFormat, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps a pass that samples past one border from picking up colour from the opposite
  // side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &resolvedFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  // With multisampling, depth belongs to the multisampled framebuffer instead, and this one just
  // receives colour.
  if (withDepth && samples_ == 0) {
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  CheckComplete("colour");

  if (samples_ > 0) {
    glGenFramebuffers(1, &multisampleFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer_);
    glGenRenderbuffers(1, &multisampleColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, colorFormat, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampleColor_);
    if (withDepth) {
      glGenRenderbuffers(1, &multisampleDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, multisampleDepth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampleDepth_);
    }
    CheckComplete("multisampled");
  }
  // Leaves the default framebuffer bound, so the caller still has to call BindForDrawing.
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForDrawing() const {
  // Picks the same framebuffer that Resolve later reads from when there are samples.
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? multisampleFramebuffer_ : resolvedFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (samples_ == 0) {
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
  // Source and destination cover the same rectangle, so nothing is scaled. Depth is not copied, so
  // later passes get colour alone.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
