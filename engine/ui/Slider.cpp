/*
 * Maps a pointer position along a track to a value and shows that value through the anchors of the
 * fill and handle. A press or drag goes through FollowPointer to a fraction, then through
 * SetNormalizedValue to Set, which clamps, redraws and notifies. Setters that alter the range or
 * the look also call UpdateVisuals themselves, because Set stops early when the value stays the
 * same.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

UiRect* ParentRect(const UiRect& child) {
  const Transform* parent = child.transform().parent();
  return parent ? parent->sceneObject().GetComponent<UiRect>() : nullptr;
}

}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& type) {
  type.Name("Slider")
      .Inherits<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("integersOnly", &Slider::integersOnly_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("valueChanged", &Slider::valueChanged_);
}

float Slider::normalizedValue() const {
  // An empty range has no length to divide by.
  if (minValue_ == maxValue_) {
    return 0;
  }
  return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
  // Also works with the ends swapped: from 10 down to 0, a fraction of 0.25 gives 7.5.
  SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(fraction));
}

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  Set(value_, true);
  // Needed even when the value stays: 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool integersOnly) {
  integersOnly_ = integersOnly;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(UiRect* rect) {
  fillRect_ = Ref<UiRect>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* rect) {
  handleRect_ = Ref<UiRect>(rect);
  UpdateVisuals();
}

void Slider::OnEnabled() {
  // Content may hold a value outside the range; it is settled silently, as nothing changed it.
  value_ = Clamped(value_);
  UpdateVisuals();
}

float Slider::Clamped(float value) const {
  // NaN would pass through the clamp, and as it never equals itself, Set would take it for a
  // change every time.
  if (std::isnan(value)) {
    value = minValue_;
  }
  // std::clamp requires low <= high, while the two ends may be given in either order.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float clamped = std::clamp(value, low, high);
  if (integersOnly_) {
    clamped = std::round(clamped);
  }
  return clamped;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamped(value);
  if (clamped == value_) {
    return;
  }
  // Stored and drawn before the event, so listeners see the new state. A listener that sets the
  // same value again ends at the check above.
  value_ = clamped;
  UpdateVisuals();
  if (notify) {
    valueChanged_.Raise(value_);
  }
}

bool Slider::Reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

// The anchors that UpdateVisuals sets are fractions of the parent's rectangle, so the pointer is
// measured along that same rectangle, in screen pixels. The slider's own rectangle serves when
// neither part has a parent with a UiRect.
Rect Slider::DragArea() const {
  if (const UiRect* handle = handleRect_.Get()) {
    if (const UiRect* area = ParentRect(*handle)) {
      return area->screenRect();
    }
  }
  if (const UiRect* fill = fillRect_.Get()) {
    if (const UiRect* area = ParentRect(*fill)) {
      return area->screenRect();
    }
  }
  const UiRect* own = sceneObject().GetComponent<UiRect>();
  return own ? own->screenRect() : Rect{};
}

void Slider::OnPointerPressed(PointerEvent& eventData) {
  if (!IsInteractable()) {
    return;
  }
  Selectable::OnPointerPressed(eventData);
  // Cleared first, or a press on the track would reuse the offset of an earlier grab.
  handleGrabOffset_ = Vector2(0);
  const UiRect* handle = handleRect_.Get();
  if (handle && handle->screenRect().Contains(eventData.position)) {
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    handleGrabOffset_ = eventData.position - handle->screenRect().center();
    return;
  }
  FollowPointer(eventData.position);
}

void Slider::OnPointerDragged(PointerEvent& eventData) {
  if (IsInteractable()) {
    FollowPointer(eventData.position);
  }
}

void Slider::FollowPointer(const Vector2& position) {
  const Rect area = DragArea();
  const int axis = Axis();
  const float length = axis == 0 ? area.width : area.height;
  // An area without length, as before the first layout, would mean a division by zero.
  if (length <= 0) {
    return;
  }
  const float start = axis == 0 ? area.x : area.y;
  // If the handle was grabbed 6 pixels right of its centre, a pointer at 181 counts as 175. On a
  // track from 100 with length 300 that is 0.25, or 0.75 when reversed.
  const float along = (position - handleGrabOffset_)[axis];
  const float fraction = math::Clamp01((along - start) / length);
  SetNormalizedValue(Reversed() ? 1 - fraction : fraction);
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float fraction = normalizedValue();
  if (UiRect* fill = fillRect_.Get()) {
    // Starts from the present anchors so that the other axis keeps its values.
    Vector2 low = fill->anchorFrom();
    Vector2 high = fill->anchorTo();
    // The fill runs from the starting end to the value: at 0.25 it covers 0 to 0.25, or 0.75 to 1
    // when reversed.
    low[axis] = Reversed() ? 1 - fraction : 0;
    high[axis] = Reversed() ? 1 : fraction;
    fill->SetAnchorFrom(low);
    fill->SetAnchorTo(high);
  }
  if (UiRect* handle = handleRect_.Get()) {
    Vector2 low = handle->anchorFrom();
    Vector2 high = handle->anchorTo();
    // Both anchors meet at the value, so the handle moves along the axis without stretching.
    low[axis] = high[axis] = Reversed() ? 1 - fraction : fraction;
    handle->SetAnchorFrom(low);
    handle->SetAnchorTo(high);
  }
}

}  // namespace engine
