/*
 * Holds a UI element's anchor settings and turns them into a rectangle inside a given parent
 * rectangle. Changed settings, enabling and disabling mark the layout stale through UiSystem, and
 * the layout hands its results back through SetLayoutResult.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiRect::Reflect(TypeBuilder<UiRect>& type) {
  type.Name("UiRect")
      .Field("anchorFrom", &UiRect::anchorFrom_)
      .Field("anchorTo", &UiRect::anchorTo_)
      .Field("pivot", &UiRect::pivot_)
      .Field("anchorOffset", &UiRect::anchorOffset_)
      .Field("sizeAdjust", &UiRect::sizeAdjust_);
}

void UiRect::SetSize(const Vector2& size) {
  // Inverts the size formula of PlaceIn: with anchors 0 to 1 across a parent 800 wide, a size of
  // 780 stores -20.
  Change(sizeAdjust_, size - (anchorTo_ - anchorFrom_) * parentSize_);
}

void UiRect::OnEnabled() {
  UiSystem::LayoutChanged(*this);
}

void UiRect::OnDisabled() {
  UiSystem::LayoutChanged(*this);
}

void UiRect::Change(Vector2& setting, const Vector2& value) {
  if (setting != value) {
    setting = value;
    UiSystem::LayoutChanged(*this);
  }
}

UiRect::Placement UiRect::PlaceIn(const Rect& parentRect) const {
  const Vector2 anchorLow = parentRect.PointAt(anchorFrom_);
  const Vector2 anchorHigh = parentRect.PointAt(anchorTo_);
  const Vector2 size = glm::max(anchorHigh - anchorLow + sizeAdjust_, Vector2(0));
  const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchorOffset_;
  // With that -20, pivot 0.5 and no offset, the pivot point is at 400 and the left edge at 400 -
  // 390 = 10.
  const Vector2 low = pivotPoint - size * pivot_;
  return {Rect{low.x, low.y, size.x, size.y}, pivotPoint};
}

void UiRect::SetLayoutResult(const Rect& rect, const Rect& screenRect, const Vector2& parentSize) {
  rect_ = rect;
  screenRect_ = screenRect;
  parentSize_ = parentSize;
}

}  // namespace engine
