/*
 * Converts between world space and screen pixels for a perspective view, and finds the main
 * camera. Enabled cameras register with RenderSystem, and that list is what the main camera lookup
 * searches. Both screen conversions build on worldToCameraMatrix and ProjectionMatrix, so they
 * agree as long as they get the same screen size. The overloads without a size take it from
 * pixelSize.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include "engine/content/TypeRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& type) {
  type.Name("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("backgroundColor", &Camera::backgroundColor);
}

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

// Several main cameras are rare; between them hierarchy order decides, as it always has.
Camera* FirstMainCameraInHierarchy(World& world) {
  for (SceneObject* object : world.FindAllByTag(kMainCameraTag)) {
    // The tag search can return objects that are inactive, so both the object and its camera are
    // checked here.
    if (!object->activeInTree()) {
      continue;
    }
    for (Camera* camera : object->GetComponents<Camera>()) {
      if (camera->enabled()) {
        return camera;
      }
    }
  }
  return nullptr;
}

}  // namespace

Camera* Camera::main(World& world) {
  const RenderSystem* system = world.FindSystem<RenderSystem>();
  if (!system) {
    return nullptr;
  }
  Camera* found = nullptr;
  bool several = false;
  system->cameras().VisitLive([&](Camera& camera) {
    if (!camera.sceneObject().CompareTag(kMainCameraTag)) {
      return false;
    }
    // The second tagged camera sets this to true. With just one, the cheap lookup is enough and
    // the hierarchy is not searched.
    several = found != nullptr;
    found = &camera;
    return several;
  });
  return several ? FirstMainCameraInHierarchy(world) : found;
}

void Camera::OnEnabled() {
  world().System<RenderSystem>().Add(*this);
}

void Camera::OnDisabled() {
  world().System<RenderSystem>().Remove(*this);
}

Vector2 Camera::pixelSize() const {
  const RenderSystem* system = world().FindSystem<RenderSystem>();
  // Without a render system the default size stands in, so projections still work.
  return system ? system->screenSize() : RenderSystem::kDefaultScreenSize;
}

float Camera::aspect() const {
  const Vector2 size = pixelSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Vector3 Camera::forward() const {
  return transform().forward();
}

Vector3 Camera::right() const {
  return transform().right();
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale is not part of a view: build it from position and rotation only.
  const Matrix4 cameraToWorld =
      glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix(float aspectRatio) const {
  // The limits keep the matrix invertible: a field of view of 0 or 180 degrees, or equal clip
  // planes, would give a degenerate projection.
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float nearPlane = std::max(nearClip, 1e-4f);
  const float farPlane = std::max(farClip, nearPlane + 1e-3f);
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspectRatio, 1e-4f), nearPlane, farPlane);
}

Ray Camera::RayThroughScreen(const Vector3& screenPoint) const {
  return RayThroughScreen(screenPoint, pixelSize());
}

Ray Camera::RayThroughScreen(const Vector3& screenPoint, const Vector2& screenSize) const {
  // At least one pixel each way, so the divisions below cannot be by zero.
  const Vector2 size = glm::max(screenSize, Vector2(1));
  // Pixels become -1..1: at 1280 x 720, x = 960 gives 960 / 1280 * 2 - 1 = 0.5.
  const Vector2 ndc = Vector2(screenPoint.x / size.x, screenPoint.y / size.y) * 2.0f - 1.0f;
  const Matrix4 clipToWorld = glm::inverse(ProjectionMatrix(size.x / size.y) * worldToCameraMatrix());
  // Depth runs from -1 to 1 in this projection, so these two points lie on the near and far
  // planes. Each must be divided by its own w to undo the perspective.
  const Vector4 nearPoint = clipToWorld * Vector4(ndc, -1, 1);
  const Vector4 farPoint = clipToWorld * Vector4(ndc, 1, 1);
  const Vector3 origin = Vector3(nearPoint) / nearPoint.w;
  const Vector3 target = Vector3(farPoint) / farPoint.w;
  return Ray{origin, glm::normalize(target - origin)};
}

Vector3 Camera::ScreenPointOf(const Vector3& worldPoint) const {
  return ScreenPointOf(worldPoint, pixelSize());
}

Vector3 Camera::ScreenPointOf(const Vector3& worldPoint, const Vector2& screenSize) const {
  const Vector2 size = glm::max(screenSize, Vector2(1));
  const Vector4 viewPoint = worldToCameraMatrix() * Vector4(worldPoint, 1);
  const Vector4 clip = ProjectionMatrix(size.x / size.y) * viewPoint;
  // Points behind the camera project mirrored; dividing by |w| keeps them on the correct side.
  const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
  const Vector2 ndc = Vector2(clip) / w;
  // z comes from view space, before the projection, which is why it is in metres and keeps its
  // sign.
  return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, viewPoint.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Vector2 size = glm::max(pixelSize(), Vector2(1));
  // The same size is used for projecting and dividing, so the pixels cancel out.
  const Vector3 screen = ScreenPointOf(worldPoint, size);
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

}  // namespace engine
