#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

RectTransform* ParentRect(const RectTransform& child) {
  const Transform* parent = child.transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& type) {
  type.Name("Slider")
      .Inherits<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("onValueChanged", &Slider::onValueChanged_);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) {
    return 0;
  }
  return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(fraction));
}

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::OnEnable() {
  // Content may hold a value outside the range; it is settled silently, as nothing changed it.
  value_ = Clamped(value_);
  UpdateVisuals();
}

float Slider::Clamped(float value) const {
  if (std::isnan(value)) {
    value = minValue_;
  }
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float clamped = std::clamp(value, low, high);
  if (wholeNumbers_) {
    clamped = std::round(clamped);
  }
  return clamped;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamped(value);
  if (clamped == value_) {
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) {
    onValueChanged_.Invoke(value_);
  }
}

bool Slider::Reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

Rect Slider::DragArea() const {
  if (const RectTransform* handle = handleRect_.Get()) {
    if (const RectTransform* area = ParentRect(*handle)) {
      return area->screenRect();
    }
  }
  if (const RectTransform* fill = fillRect_.Get()) {
    if (const RectTransform* area = ParentRect(*fill)) {
      return area->screenRect();
    }
  }
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  return own ? own->screenRect() : Rect{};
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!IsInteractable()) {
    return;
  }
  Selectable::OnPointerDown(eventData);
  handleGrabOffset_ = Vector2(0);
  const RectTransform* handle = handleRect_.Get();
  if (handle && handle->screenRect().Contains(eventData.position)) {
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    handleGrabOffset_ = eventData.position - handle->screenRect().center();
    return;
  }
  FollowPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) {
    FollowPointer(eventData.position);
  }
}

void Slider::FollowPointer(const Vector2& position) {
  const Rect area = DragArea();
  const int axis = Axis();
  const float length = axis == 0 ? area.width : area.height;
  if (length <= 0) {
    return;
  }
  const float start = axis == 0 ? area.x : area.y;
  const float along = (position - handleGrabOffset_)[axis];
  const float fraction = math::Clamp01((along - start) / length);
  SetNormalizedValue(Reversed() ? 1 - fraction : fraction);
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float fraction = normalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 low = fill->anchorMin();
    Vector2 high = fill->anchorMax();
    low[axis] = Reversed() ? 1 - fraction : 0;
    high[axis] = Reversed() ? 1 : fraction;
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 low = handle->anchorMin();
    Vector2 high = handle->anchorMax();
    low[axis] = high[axis] = Reversed() ? 1 - fraction : fraction;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

}  // namespace engine
