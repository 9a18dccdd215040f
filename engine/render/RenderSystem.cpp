/*
 * Keeps the lists of live render components, the screen size and the quality levels, and passes
 * itself to the attached SceneRenderer once a frame. Components enter and leave the lists through
 * Add and Remove, and the renderer reads them back through the accessors while it draws. Without
 * an attached renderer the lists and the screen size still work, but Render leaves the stats
 * untouched.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

// The built-in levels go in first, so when FromSection throws, the assignment never happens and
// they stay in use.
RenderSystem::RenderSystem(World& world) : world_(world), qualityLevels_(QualityLevel::Defaults()) {
  try {
    qualityLevels_ = QualityLevel::FromSection(ProjectOf(world).Section("quality"), "settings/project.json");
  } catch (const ContentError& error) {
    Log::Error(std::string("Quality levels: ") + error.what() + "; using the built-in levels");
  }
}

// Defined here because the header only forward declares SceneRenderer, and unique_ptr needs the
// full type to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::Add(Renderer& renderer) {
  renderers_.Add(renderer);
}
void RenderSystem::Remove(Renderer& renderer) {
  renderers_.Remove(renderer);
}
void RenderSystem::Add(Light& light) {
  lights_.Add(light);
}
void RenderSystem::Remove(Light& light) {
  lights_.Remove(light);
}
void RenderSystem::Add(SceneLighting& settings) {
  settings_.Add(settings);
}
void RenderSystem::Remove(SceneLighting& settings) {
  settings_.Remove(settings);
}
void RenderSystem::Add(ParticleSystem& particles) {
  particles_.Add(particles);
}
void RenderSystem::Remove(ParticleSystem& particles) {
  particles_.Remove(particles);
}
void RenderSystem::Add(Camera& camera) {
  cameras_.Add(camera);
}
void RenderSystem::Remove(Camera& camera) {
  cameras_.Remove(camera);
}

std::vector<Renderer*> RenderSystem::renderers() const {
  return renderers_.Live();
}
std::vector<ParticleSystem*> RenderSystem::particleSystems() const {
  return particles_.Live();
}
Light* RenderSystem::sun() const {
  return lights_.First();
}
SceneLighting* RenderSystem::environment() const {
  return settings_.First();
}

void RenderSystem::Render() {
  if (renderer_) {
    stats_ = renderer_->DrawFrame(*this);
  }
}

void RenderSystem::EndFrame() {
  DebugDraw::Age(world_.clock().unscaledFrameTime());
}

void RenderSystem::SetScreenSize(const Vector2& pixels) {
  // A window reporting 0 x 0 counts as 1 x 1. The comparison uses the clamped size, so repeated
  // zero reports notify nobody.
  const Vector2 size = glm::max(pixels, Vector2(1));
  if (size == screenSize_) {
    return;
  }
  screenSize_ = size;
  for (const auto& listener : screenSizeListeners_) {
    listener(screenSize_);
  }
}

void RenderSystem::AddScreenSizeListener(std::function<void(const Vector2&)> listener) {
  // The new listener hears the current size at once, since SetScreenSize stays silent until the
  // size changes.
  listener(screenSize_);
  screenSizeListeners_.push_back(std::move(listener));
}

int RenderSystem::qualityIndex() const {
  // With three levels, a setting of 7 gives index 2 and -1 gives 0.
  return std::clamp(world_.application().qualityLevel, 0, static_cast<int>(qualityLevels_.size()) - 1);
}

const QualityLevel& RenderSystem::quality() const {
  return qualityLevels_[static_cast<std::size_t>(qualityIndex())];
}

void RenderSystem::AttachRenderer(std::unique_ptr<SceneRenderer> renderer) {
  renderer_ = std::move(renderer);
}

std::unique_ptr<SceneRenderer> RenderSystem::DetachRenderer() {
  // Moving out leaves renderer_ null, so later Render calls draw nothing.
  return std::move(renderer_);
}

Texture RenderSystem::CaptureFrame() const {
  return renderer_ ? renderer_->CaptureFrame() : Texture{};
}

}  // namespace engine
