#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class SceneLighting;
class Renderer;
class SceneRenderer;
class World;
struct UiDrawList;

// Switches the settings menu flips at run time. The development view (debug lines) is
// DebugDraw's own flag.
struct RenderOptions {
  bool shadows = true;
  bool postProcessing = true;
};

// What the last frame cost.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int shadowCasters = 0;
  int particles = 0;
  int farMeshes = 0;       // items in view drawn with their lower-poly stand-in
  int leftOutAsSmall = 0;  // items in view too few pixels across for the quality level
  int coarserShapes = 0;   // built-in round shapes in view drawn with fewer segments for their size
};

// The renderer's place in the frame (step 9): it knows what there is to draw (renderers, lights,
// particle systems announce themselves when enabled) and, once a window has handed it a GL
// renderer, draws the main camera's view. Without one (headless runs, tests) it draws nothing and
// needs no display, while everything else (cameras, screen size, options) works the same.
class RenderSystem final : public WorldSystem {
 public:
  static constexpr Vector2 kDefaultScreenSize{1280, 720};
  // Drawn after every other system's Render hook, so a UI system can build its list there first.
  static constexpr int kOrder = 1000;

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  [[nodiscard]] int Order() const override { return kOrder; }
  void Render() override;
  void EndFrame() override;

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(SceneLighting& settings);
  void Remove(SceneLighting& settings);
  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);
  void Add(Camera& camera);
  void Remove(Camera& camera);

  [[nodiscard]] std::vector<Renderer*> renderers() const;
  [[nodiscard]] std::vector<ParticleSystem*> particleSystems() const;
  [[nodiscard]] Light* sun() const;  // the first enabled light
  [[nodiscard]] SceneLighting* environment() const;
  // Enabled cameras on active objects, in the order they were enabled.
  [[nodiscard]] const ComponentList<Camera>& cameras() const { return cameras_; }

  [[nodiscard]] Vector2 screenSize() const { return screenSize_; }
  // The window reports its size every frame; listeners (the UI layout) hear each change.
  void SetScreenSize(const Vector2& pixels);
  void AddScreenSizeListener(std::function<void(const Vector2&)> listener);

  [[nodiscard]] RenderOptions& options() { return options_; }
  void SetShadowsEnabled(bool enabled) { options_.shadows = enabled; }
  void SetPostProcessingEnabled(bool enabled) { options_.postProcessing = enabled; }
  // The application's quality level (0..2, out-of-range values clamped) and what it means.
  [[nodiscard]] int qualityIndex() const;
  [[nodiscard]] const QualityLevel& quality() const;
  [[nodiscard]] const std::vector<QualityLevel>& qualityLevels() const { return qualityLevels_; }

  // Where the UI's draw list comes from each frame; drawn over the picture, after
  // post-processing. A provider returning nullptr draws no UI that frame.
  void SetOverlay(std::function<const UiDrawList*()> provider) { overlay_ = std::move(provider); }
  [[nodiscard]] const UiDrawList* overlay() const { return overlay_ ? overlay_() : nullptr; }

  // The GL side, given by the windowed run once a context exists; must be detached before the
  // context goes.
  void AttachRenderer(std::unique_ptr<SceneRenderer> renderer);
  std::unique_ptr<SceneRenderer> DetachRenderer();
  [[nodiscard]] bool hasRenderer() const { return renderer_ != nullptr; }
  // The pixels of the last drawn frame (top row first); empty without a GL renderer.
  [[nodiscard]] Texture CaptureFrame() const;

  [[nodiscard]] const RenderStats& stats() const { return stats_; }
  [[nodiscard]] World& world() const { return world_; }

 private:
  World& world_;
  ComponentList<Renderer> renderers_;
  ComponentList<Light> lights_;
  ComponentList<SceneLighting> settings_;
  ComponentList<ParticleSystem> particles_;
  ComponentList<Camera> cameras_;
  Vector2 screenSize_ = kDefaultScreenSize;
  RenderOptions options_;
  std::vector<QualityLevel> qualityLevels_;
  std::function<const UiDrawList*()> overlay_;
  std::vector<std::function<void(const Vector2&)>> screenSizeListeners_;
  std::unique_ptr<SceneRenderer> renderer_;
  RenderStats stats_;
};

}  // namespace engine
