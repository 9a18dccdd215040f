/*
 * Runs the scene's colour texture through up to three programs: bright fills bloomA_, blur bounces
 * the picture between bloomA_ and bloomB_, and composite writes the result to framebuffer 0. Each
 * step ends in DrawFullscreen, which relies on the program, framebuffer and texture bound just
 * before it. The programs are held by reference and must outlive the pass, and a GL context must
 * be current when it is built and destroyed.
 */
#include "engine/render/PostProcessPass.h"

#include <algorithm>

#include "engine/render/ShaderProgram.h"

namespace engine {

PostProcessPass::PostProcessPass(ShaderProgram& bright, ShaderProgram& blur, ShaderProgram& composite)
    : bright_(bright), blur_(blur), composite_(composite) {
  // Core-profile GL refuses to draw with no vertex array bound, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
}

PostProcessPass::~PostProcessPass() {
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

void PostProcessPass::DrawFullscreen() const {
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void PostProcessPass::Run(const RenderTarget& scene, const PostProcessSettings& settings, int width,
                          int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  const bool bloom = settings.enabled && settings.bloom && settings.bloomIntensity > 0;
  if (bloom) {
    // Half of a one-pixel side rounds down to 0, hence the floor of 1.
    const int bloomWidth = std::max(scene.width() / 2, 1);
    const int bloomHeight = std::max(scene.height() / 2, 1);
    bloomA_.Ensure(bloomWidth, bloomHeight, scene.format(), false);
    bloomB_.Ensure(bloomWidth, bloomHeight, scene.format(), false);

    bloomA_.BindForDrawing();
    bright_.Use();
    bright_.Set("uSource", 0);
    // The texel size is that of the full-size scene being read, not of the half-size target.
    bright_.Set("uTexel",
                Vector2(1.0f / static_cast<float>(scene.width()), 1.0f / static_cast<float>(scene.height())));
    bright_.Set("uThreshold", settings.bloomThreshold);
    glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
    DrawFullscreen();

    blur_.Use();
    blur_.Set("uSource", 0);
    const Vector2 texel(1.0f / static_cast<float>(bloomWidth), 1.0f / static_cast<float>(bloomHeight));
    // Each round blurs across from A to B, then down from B to A, so no texture is read while
    // drawn into and the result ends in A. The second round doubles the step: at 960 pixels wide,
    // 1/960 and then 2/960.
    for (int pass = 0; pass < 2; ++pass) {
      bloomB_.BindForDrawing();
      blur_.Set("uDirection", Vector2(texel.x, 0) * static_cast<float>(pass + 1));
      glBindTexture(GL_TEXTURE_2D, bloomA_.colorTexture());
      DrawFullscreen();
      bloomA_.BindForDrawing();
      blur_.Set("uDirection", Vector2(0, texel.y) * static_cast<float>(pass + 1));
      glBindTexture(GL_TEXTURE_2D, bloomB_.colorTexture());
      DrawFullscreen();
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  composite_.Use();
  composite_.Set("uScene", 0);
  composite_.Set("uBloom", 1);
  composite_.Set("uPostProcessing", settings.enabled ? 1 : 0);
  composite_.Set("uBloomEnabled", bloom ? 1 : 0);
  composite_.Set("uExposure", settings.exposure);
  composite_.Set("uBloomIntensity", settings.bloomIntensity);
  composite_.Set("uVignette", std::clamp(settings.vignetteIntensity, 0.0f, 1.0f));
  glActiveTexture(GL_TEXTURE1);
  // With bloom off, bloomA_ may never have been given a size, so unit 1 gets the scene's texture
  // and uBloomEnabled is 0.
  glBindTexture(GL_TEXTURE_2D, bloom ? bloomA_.colorTexture() : scene.colorTexture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
  DrawFullscreen();
}

}  // namespace engine
