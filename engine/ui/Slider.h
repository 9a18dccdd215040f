#pragma once

#include <array>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

// A value between `minValue` and `maxValue` chosen by pressing or dragging along the slider.
// Setting the value (by a player or by code) clamps it, rounds it for `integersOnly`, and notifies
// `valueChanged` only when the result differs from the value before. The fill rectangle's and
// the handle's anchors follow the value along their parents' rectangles.
class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  static void Reflect(TypeBuilder<Slider>& type);

  [[nodiscard]] float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range, 0..1 (0 when the range is empty).
  [[nodiscard]] float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  [[nodiscard]] float minValue() const { return minValue_; }
  [[nodiscard]] float maxValue() const { return maxValue_; }
  [[nodiscard]] bool integersOnly() const { return integersOnly_; }
  // Each re-clamps the value, notifying when it changes.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetWholeNumbers(bool integersOnly);

  [[nodiscard]] Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  [[nodiscard]] const Ref<UiRect>& fillRect() const { return fillRect_; }
  void SetFillRect(UiRect* rect);
  [[nodiscard]] const Ref<UiRect>& handleRect() const { return handleRect_; }
  void SetHandleRect(UiRect* rect);
  [[nodiscard]] ValueChangedEvent<float>& valueChanged() { return valueChanged_; }

  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return kPointerPress | kPointerRelease | kPointerDrag;
  }
  void OnPointerPressed(PointerEvent& eventData) override;
  void OnPointerDragged(PointerEvent& eventData) override;
  // A slider follows the finger from the first pixel.
  [[nodiscard]] bool WantsDragThreshold() const override { return false; }
  void OnEnabled() override;

 private:
  void Set(float value, bool notify);
  [[nodiscard]] float Clamped(float value) const;
  [[nodiscard]] bool Reversed() const;
  [[nodiscard]] int Axis() const;  // 0 = x, 1 = y
  [[nodiscard]] Rect DragArea() const;
  void FollowPointer(const Vector2& position);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool integersOnly_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<UiRect> fillRect_;
  Ref<UiRect> handleRect_;
  ValueChangedEvent<float> valueChanged_;
  Vector2 handleGrabOffset_{0};  // pixels from the handle's centre to where it was grabbed
};

template <>
struct EnumNames<Slider::Direction> {
  static constexpr std::array<std::pair<Slider::Direction, const char*>, 4> kValues{{
      {Slider::Direction::LeftToRight, "LeftToRight"},
      {Slider::Direction::RightToLeft, "RightToLeft"},
      {Slider::Direction::BottomToTop, "BottomToTop"},
      {Slider::Direction::TopToBottom, "TopToBottom"},
  }};
};

}  // namespace engine
