/*
 * Chooses one follow camera per frame and updates it with the frame's time and the main camera.
 * Follow cameras enter through Add and leave through Remove when disabled or destroyed. The number
 * that Add returns settles ties in live.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

namespace engine {

CameraRig::CameraRig(World& world) : world_(world) {}

void CameraRig::AfterOnLateFrame() {
  FollowCamera* camera = live();
  if (!camera) {
    return;
  }
  Camera* mainCamera = Camera::main(world_);
  world_.Guarded(*camera, "camera rig", [&] { camera->UpdateRig(world_.clock().deltaTime(), mainCamera); });
}

void CameraRig::ComponentDestroyed(Component& component) {
  if (auto* camera = dynamic_cast<FollowCamera*>(&component)) {
    Remove(*camera);
  }
}

std::uint64_t CameraRig::Add(FollowCamera& camera) {
  // Removing first keeps one entry per camera, and enabling again earns a newer number.
  Remove(camera);
  cameras_.emplace_back(camera);
  return ++enableCount_;
}

void CameraRig::Remove(FollowCamera& camera) {
  std::erase_if(cameras_, [&](const Ref<FollowCamera>& entry) { return !entry || entry.Get() == &camera; });
}

FollowCamera* CameraRig::live() const {
  FollowCamera* best = nullptr;
  for (const Ref<FollowCamera>& entry : cameras_) {
    FollowCamera* camera = entry.Get();
    if (!camera || !camera->isRunning()) {
      continue;
    }
    // With priorities 10, 10, 5 and orders 3, 5, 9, the second camera wins.
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->enableOrder() > best->enableOrder())) {
      best = camera;
    }
  }
  return best;
}

}  // namespace engine
