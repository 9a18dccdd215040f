#pragma once

#include <string>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/PointerChange.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

// A headless world with one canvas laid out 1:1 on a 1280x720 screen, and helpers to add
// elements and to press, move and release pointers (screen pixels, y up).
class UiTestWorld {
 public:
  UiTestWorld() : ui(test.world().System<UiSystem>()), canvas(test.Create("Canvas")) {
    RegisterUi(test.world());
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaling>().SetScalingMode(CanvasScaling::ScaleMode::FixedPixels);
    canvas.AddComponent<UiRect>();
  }

  // An element of `size` canvas units whose bottom-left corner is at `position` in its parent.
  SceneObject& Element(const std::string& name, const Vector2& position, const Vector2& size,
                       SceneObject* parent = nullptr) {
    SceneObject& object = test.Create(name);
    object.transform().SetParent(&(parent ? *parent : canvas).transform(), false);
    auto& rect = object.AddComponent<UiRect>();
    rect.SetAnchorFrom(Vector2(0));
    rect.SetAnchorTo(Vector2(0));
    rect.SetPivot(Vector2(0));
    rect.SetAnchorOffset(position);
    rect.SetSizeAdjust(size);
    return object;
  }

  void Pointer(PointerPhase phase, const Vector2& position, int pointerId = PointerChange::kMousePointerId) {
    ui.InjectPointer({pointerId, position, phase});
    test.Step();
  }
  void Press(const Vector2& position, int pointerId = PointerChange::kMousePointerId) {
    Pointer(PointerPhase::Down, position, pointerId);
  }
  void Move(const Vector2& position, int pointerId = PointerChange::kMousePointerId) {
    Pointer(PointerPhase::Move, position, pointerId);
  }
  void Release(const Vector2& position, int pointerId = PointerChange::kMousePointerId) {
    Pointer(PointerPhase::Up, position, pointerId);
  }
  void Tap(const Vector2& position, int pointerId = PointerChange::kMousePointerId) {
    Press(position, pointerId);
    Release(position, pointerId);
  }

  TestWorld test;
  UiSystem& ui;
  SceneObject& canvas;
};

}  // namespace engine::testing
