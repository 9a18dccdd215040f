#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class World;

// A point of view the renderer draws from: a perspective projection along the object's forward
// (+z) axis. Screen points are in pixels with (0, 0) at the bottom left, as in the GL window.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees, 1..179
  float nearClip = 0.1f;   // metres, > 0
  float farClip = 500;     // metres, > nearClip
  Color backgroundColor{0.42f, 0.55f, 0.72f, 1};

  static void Reflect(TypeBuilder<Camera>& type);

  // The first enabled camera on an active object tagged "MainCamera" in hierarchy order; nullptr
  // when none. Looked up among the enabled cameras, not the whole scene.
  [[nodiscard]] static Camera* main(World& world);

  void OnEnabled() override;
  void OnDisabled() override;

  // The current screen size in pixels (the window's, or 1280 x 720 without one).
  [[nodiscard]] Vector2 pixelSize() const;
  [[nodiscard]] float aspect() const;

  [[nodiscard]] Vector3 forward() const;
  [[nodiscard]] Vector3 right() const;

  [[nodiscard]] Matrix4 worldToCameraMatrix() const;
  [[nodiscard]] Matrix4 ProjectionMatrix(float aspectRatio) const;

  // `screenPoint` x, y in pixels (z ignored); the ray starts on the near plane.
  [[nodiscard]] Ray RayThroughScreen(const Vector3& screenPoint) const;
  [[nodiscard]] Ray RayThroughScreen(const Vector3& screenPoint, const Vector2& screenSize) const;
  // Pixels in x and y, and in z the distance in metres in front of the camera (negative behind).
  [[nodiscard]] Vector3 ScreenPointOf(const Vector3& worldPoint) const;
  [[nodiscard]] Vector3 ScreenPointOf(const Vector3& worldPoint, const Vector2& screenSize) const;
  // Viewport coordinates 0..1 (bottom left origin) with z the distance in front of the camera.
  [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
};

}  // namespace engine
