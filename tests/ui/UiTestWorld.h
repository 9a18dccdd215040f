#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

// A headless world with one canvas laid out 1:1 on a 1280x720 screen, and helpers to add
// elements and to press, move and release pointers (screen pixels, y up).
class UiTestWorld {
 public:
  UiTestWorld() : ui(test.world().System<UiSystem>()), canvas(test.Create("Canvas")) {
    RegisterUiTypes(test.world().types());
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>().SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    canvas.AddComponent<RectTransform>();
  }

  // An element of `size` canvas units whose bottom-left corner is at `position` in its parent.
  GameObject& Element(const std::string& name, const Vector2& position, const Vector2& size,
                      GameObject* parent = nullptr) {
    GameObject& object = test.Create(name);
    object.transform().SetParent(&(parent ? *parent : canvas).transform(), false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(Vector2(0));
    rect.SetAnchorMax(Vector2(0));
    rect.SetPivot(Vector2(0));
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
  }

  void Pointer(PointerPhase phase, const Vector2& position, int pointerId = PointerEvent::kMousePointerId) {
    ui.InjectPointer({pointerId, position, phase});
    test.Step();
  }
  void Press(const Vector2& position, int pointerId = PointerEvent::kMousePointerId) {
    Pointer(PointerPhase::Down, position, pointerId);
  }
  void Move(const Vector2& position, int pointerId = PointerEvent::kMousePointerId) {
    Pointer(PointerPhase::Move, position, pointerId);
  }
  void Release(const Vector2& position, int pointerId = PointerEvent::kMousePointerId) {
    Pointer(PointerPhase::Up, position, pointerId);
  }
  void Tap(const Vector2& position, int pointerId = PointerEvent::kMousePointerId) {
    Press(position, pointerId);
    Release(position, pointerId);
  }

  TestWorld test;
  UiSystem& ui;
  GameObject& canvas;
};

}  // namespace engine::testing
