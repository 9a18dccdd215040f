/*
 * Checks how a camera maps screen points to world rays and back, and which camera counts as the
 * main one. The tests build cameras in a fresh world and query them directly; a frame is stepped
 * only where a deferred destruction must take effect. Screen points are pixels with y growing
 * upward, and the z of a projected point is its depth in front of the camera. The main-camera
 * tests lean on hierarchy order, which here is the order of creation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr Vector2 kScreen{800, 600};

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const Vector3& position, const Vector3& euler, const std::string& tag = "MainCamera") {
    SceneObject& object = world_.Create("Camera", position);
    object.SetTag(tag);
    object.transform().SetEulerDegrees(euler);
    Camera& camera = object.AddComponent<Camera>();
    // At 90 degrees the half height of the view equals its depth (tan 45 = 1), which keeps the
    // expected edge directions simple.
    camera.fieldOfView = 90;
    return camera;
  }

  testing::TestWorld world_;
};

TEST_F(CameraTest, ScreenCentreRayRunsAlongTheCameraForward) {
  Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
  const Ray ray = camera.RayThroughScreen(Vector3(kScreen / 2.0f, 0), kScreen);
  EXPECT_NEAR(ray.direction.x, 1, 1e-4f);
  EXPECT_NEAR(ray.direction.y, 0, 1e-4f);
  EXPECT_NEAR(ray.direction.z, 0, 1e-4f);
  // It starts on the near plane, in front of the camera.
  EXPECT_NEAR(glm::distance(ray.origin, Vector3(1 + camera.nearClip, 2, 3)), 0, 1e-4f);
}

TEST_F(CameraTest, ScreenEdgesMatchTheFieldOfViewWithRightAndUpOnScreen) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // 90 degrees vertical: the top edge's ray leaves at 45 degrees up, the bottom at 45 down.
  const Ray top = camera.RayThroughScreen({kScreen.x / 2, kScreen.y, 0}, kScreen);
  // The unnormalised direction is (0, 1, 1), so its unit y is 1 / sqrt(2), about 0.707.
  EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-4f);
  const Ray bottom = camera.RayThroughScreen({kScreen.x / 2, 0, 0}, kScreen);
  EXPECT_NEAR(bottom.direction.y, -std::sqrt(0.5f), 1e-4f);
  // The right edge is toward +x, scaled by the aspect ratio.
  const Ray right = camera.RayThroughScreen({kScreen.x, kScreen.y / 2, 0}, kScreen);
  EXPECT_GT(right.direction.x, 0);
  // Dividing by z removes the normalisation and leaves tan 45 times the aspect: 800 / 600 = 1.333.
  EXPECT_NEAR(right.direction.x / right.direction.z, kScreen.x / kScreen.y, 1e-3f);
}

TEST_F(CameraTest, ScreenPointOfUndoesRayThroughScreen) {
  Camera& camera = MakeCamera({3, 1, -4}, {20, -35, 0});
  const Vector2 points[] = {{0, 0}, {800, 600}, {123, 456}, {400, 300}, {799, 1}};
  for (const Vector2& point : points) {
    const Ray ray = camera.RayThroughScreen(Vector3(point, 0), kScreen);
    // 7.5 is the distance along the ray. Off the centre that is more than the depth, so z is
    // compared with a projection onto the forward axis and not with 7.5.
    const Vector3 world = ray.GetPoint(7.5f);
    const Vector3 screen = camera.ScreenPointOf(world, kScreen);
    EXPECT_NEAR(screen.x, point.x, 1e-2f);
    EXPECT_NEAR(screen.y, point.y, 1e-2f);
    // z is the depth in front of the camera, measured along its forward axis.
    EXPECT_NEAR(screen.z, glm::dot(world - camera.transform().position(), camera.forward()), 1e-3f);
  }
  const Vector3 behind =
      camera.ScreenPointOf(camera.transform().position() - camera.forward() * 5.0f, kScreen);
  // Depth keeps its sign, so a point 5 behind the camera gives -5 and can be told from one in
  // front.
  EXPECT_NEAR(behind.z, -5, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // The untagged and the disabled camera both come earlier in the hierarchy, so main must pass
  // over each of them to reach the third.
  MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
  Camera& disabled = MakeCamera({0, 0, 0}, {0, 0, 0});
  disabled.SetEnabled(false);
  Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(world_.world()), &main);
  main.sceneObject().SetActive(false);
  // An inactive object rules its camera out too, and neither of the other two steps in.
  EXPECT_EQ(Camera::main(world_.world()), nullptr);
}

TEST_F(CameraTest, MainFollowsCamerasBeingDisabledDestroyedRetaggedAndEnabledOutOfHierarchyOrder) {
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  first.SetEnabled(false);
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(world_.world()), &second);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(world_.world()), &first) << "first in hierarchy order, though enabled last";

  world_.world().DestroyNow(first.sceneObject());
  EXPECT_EQ(Camera::main(world_.world()), &second);
  Camera& third = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(world_.world()), &second) << "enabled in hierarchy order too";
  world_.world().DestroyNow(third.sceneObject());
  second.sceneObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(world_.world()), nullptr);
  second.sceneObject().SetTag("MainCamera");
  // Destroys only the camera component, and not before the frame ends, hence the step. The object
  // keeps its tag, so a tag without a camera must not be enough.
  world_.world().Destroy(second);
  world_.Step();
  EXPECT_EQ(Camera::main(world_.world()), nullptr);
}

TEST_F(CameraTest, PixelSizeFollowsTheScreenAndDefaultsWithoutAWindow) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(camera.pixelSize(), RenderSystem::kDefaultScreenSize);
  // Set after the camera was made: the aspect has to follow the render system's current size.
  world_.world().System<RenderSystem>().SetScreenSize({640, 480});
  EXPECT_FLOAT_EQ(camera.aspect(), 640.0f / 480.0f);
}

}  // namespace
}  // namespace engine
