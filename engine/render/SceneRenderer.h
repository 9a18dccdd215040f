#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/DebugLineBatch.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/PostProcessPass.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"

namespace engine {

class Camera;
class Light;
class RenderSystem;
class SceneLighting;
struct RenderStats;

// The GL side of the renderer: one frame is the shadow map, the 3D pass into an offscreen
// picture (multisampled and scaled per quality level; opaque surfaces, the sky where they left
// the background, then transparent ones), particles and debug lines, the post pass to the
// window, then the UI. Created once a GL context is current; must go before the context.
class SceneRenderer {
 public:
  // Throws std::runtime_error when a shader does not build (the message names the file).
  explicit SceneRenderer(const std::filesystem::path& shaderFolder);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  RenderStats DrawFrame(RenderSystem& system);
  // The window's pixels as last drawn, top row first.
  [[nodiscard]] Texture CaptureFrame() const;

 private:
  struct FrameView;
  void DrawShadows(RenderSystem& system, const FrameView& view, RenderStats& stats);
  void DrawScene(RenderSystem& system, const FrameView& view, RenderStats& stats);
  void DrawSky(const SceneLighting& settings, const Light* sun, const FrameView& view, RenderStats& stats);
  void DrawUi(RenderSystem& system, int width, int height, RenderStats& stats);

  ShaderProgram lit_;
  ShaderProgram litPerVertex_;  // the lowest quality level's: lit once a vertex, no shadows
  ShaderProgram sky_;
  ShaderProgram depth_;
  ShaderProgram particle_;
  ShaderProgram line_;
  ShaderProgram bright_;
  ShaderProgram blur_;
  ShaderProgram composite_;
  ShaderProgram ui_;
  GpuResources resources_;
  ShadowPass shadows_;
  RenderTarget scene_;
  PostProcessPass post_;
  ParticleBatch particles_;
  DebugLineBatch lines_;
  UiBatch uiBatch_;
  GLenum sceneFormat_;  // the linear picture: half floats where the context can draw into them
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
