/*
 * Owns a depth texture with its framebuffer and works out the light's matrix for it. Ensure()
 * comes first, because Fit() divides the covered width by the resolution set there and Begin()
 * binds the framebuffer made there. Fit() encloses the corners in a sphere and aims an
 * orthographic box at it along the light.
 */
#include "engine/render/ShadowPass.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowPass::~ShadowPass() {
  Release();
}

// GL ignores the name 0 when deleting, so this also works before a map was made.
void ShadowPass::Release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depthTexture_);
  framebuffer_ = depthTexture_ = 0;
  resolution_ = 0;
}

void ShadowPass::Ensure(int resolution) {
  if (resolution == resolution_ && depthTexture_ != 0) {
    return;
  }
  // glTexStorage2D fixes a texture's size for good, so a new resolution needs a new texture.
  Release();
  resolution_ = resolution;
  glGenTextures(1, &depthTexture_);
  glBindTexture(GL_TEXTURE_2D, depthTexture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, resolution, resolution);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the depth, as sampler2DShadow
  // requires; linear filtering can then soften the edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  // Depth is the sole attachment, so colour drawing and reading are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    throw std::runtime_error("shadow map of " + std::to_string(resolution) + " texels is not supported");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowPass::Fit(const Vector3 (&frustumCorners)[8], const Vector3& lightDirection) {
  Vector3 centre(0);
  for (const Vector3& corner : frustumCorners) {
    centre += corner / 8.0f;
  }
  float radius = 0;
  for (const Vector3& corner : frustumCorners) {
    radius = std::max(radius, glm::length(corner - centre));
  }
  // Rounded up to a sixteenth: 10.03 * 16 = 160.48 becomes 161, giving 10.0625. Tiny rounding
  // differences between frames then rarely change the texel size.
  radius = std::ceil(radius * 16.0f) / 16.0f;  // a steady size, so texels keep their world size

  const Vector3 direction = math::SafeNormalize(lightDirection);
  // lookAt breaks down when the up vector is parallel to the view direction, as with a light
  // straight overhead.
  const Vector3 up = std::abs(direction.y) > 0.99f ? math::kForward : math::kUp;
  // Looking from the origin makes this a pure rotation, so the texel grid depends on the light's
  // direction and not on the camera.
  const Matrix4 lightView = glm::lookAtLH(Vector3(0), direction, up);
  // Snap the centre, in the light's view, to whole texels.
  const float texel = 2 * radius / static_cast<float>(std::max(resolution_, 1));
  texelWorldSize_ = texel;
  Vector4 lightCentre = lightView * Vector4(centre, 1);
  // With a radius of 32 and 2048 texels, a texel is 64 / 2048 = 0.03125 wide, and x = 1.05 snaps
  // to 33 * 0.03125 = 1.03125.
  lightCentre.x = std::floor(lightCentre.x / texel) * texel;
  lightCentre.y = std::floor(lightCentre.y / texel) * texel;
  const Vector3 snapped = Vector3(glm::inverse(lightView) * lightCentre);

  // The eye stands radius + kCasterReach before the centre, so the far plane at 2 * radius +
  // kCasterReach just touches the sphere's far side.
  const Vector3 eye = snapped - direction * (radius + kCasterReach);
  const Matrix4 view = glm::lookAtLH(eye, snapped, up);
  const Matrix4 projection =
      glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + kCasterReach);
  lightMatrix_ = projection * view;
}

void ShadowPass::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, resolution_, resolution_);
  // The clear obeys the depth mask, so depth writes must be enabled by now.
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
