/*
 * Builds the objects that the gameplay tests share, in the world owned by the yard's TestWorld.
 * Physical pieces are created directly in that world, while bars and overlays hang from a single
 * canvas made on first use.
 */
#include "tests/gameplay/GameplayYard.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace gameplay_test {

engine::SceneObject& GameplayYard::Floor() {
  // The box is 1 m thick and centred at -0.5, which puts its top at 0, the height that tests use
  // for feet on the ground.
  engine::SceneObject& floor = test.Create("Floor", engine::Vector3(0, -0.5f, 0));
  floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(40, 1, 40));
  return floor;
}

engine::SceneObject& GameplayYard::TriggerBox(const std::string& name, const engine::Vector3& center,
                                              const engine::Vector3& size) {
  engine::SceneObject& box = test.Create(name, center);
  auto& collider = box.AddComponent<engine::BoxCollider>();
  collider.SetSize(size);
  collider.SetTrigger(true);
  return box;
}

PlayerHealth& GameplayYard::Player(const engine::Vector3& feet) {
  engine::SceneObject& player = test.Create("Player", feet);
  player.SetTag("Player");
  auto& capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  // Half of the 1.8 m height, so the capsule's lowest point is at the object's position and `feet`
  // means what it says.
  capsule.SetCenter(engine::Vector3(0, 0.9f, 0));
  player.AddComponent<engine::Rigidbody>().SetKinematic(true);
  return player.AddComponent<PlayerHealth>();
}

engine::Image& GameplayYard::Bar(const std::string& name) {
  auto& bar = CanvasChild(name).AddComponent<engine::Image>();
  // The fill amount trims the picture only on an image of the filled type.
  bar.SetType(engine::Image::Type::Filled);
  bar.SetFillKind(engine::Image::FillKind::Horizontal);
  return bar;
}

engine::SceneObject& GameplayYard::OverlayImage(const std::string& name) {
  engine::SceneObject& image = CanvasChild(name);
  // Both components are in place before Overlay adds the flash, which is then handed this image.
  image.AddComponent<engine::Image>();
  image.AddComponent<engine::CanvasGroup>();
  return image;
}

engine::SceneObject& GameplayYard::CanvasChild(const std::string& name) {
  // Later calls reuse the first canvas, so a test must not destroy "Screen" while it still asks
  // for bars or overlays.
  if (canvas_ == nullptr) {
    canvas_ = &test.Create("Screen");
    canvas_->AddComponent<engine::Canvas>();
    canvas_->AddComponent<engine::UiRect>();
  }
  engine::SceneObject& child = test.Create(name);
  child.transform().SetParent(&canvas_->transform());
  child.AddComponent<engine::UiRect>();
  return child;
}

}  // namespace gameplay_test
