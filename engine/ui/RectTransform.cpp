/*
 * Converts between a UI element's anchors, pivot and size delta and the rectangle it takes inside
 * its parent. The layout stores its results here, and SetSize relies on the parent size among
 * them.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
  type.Name("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::SetSize(const Vector2& size) {
  // With anchors at 0.25 and 0.75 in a parent 400 wide, the stretched part is 200, so a size of
  // 300 gives a delta of 100.
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSize_;
}

RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect) const {
  const Vector2 anchorLow = parentRect.PointAt(anchorMin_);
  const Vector2 anchorHigh = parentRect.PointAt(anchorMax_);
  const Vector2 size = glm::max(anchorHigh - anchorLow + sizeDelta_, Vector2(0));
  // The pivot fraction applies to the anchor span here and to the element's own size below, so the
  // element grows around this point.
  const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
  const Vector2 low = pivotPoint - size * pivot_;
  return {Rect{low.x, low.y, size.x, size.y}, pivotPoint};
}

void RectTransform::SetLayoutResult(const Rect& rect, const Rect& screenRect, const Vector2& parentSize) {
  rect_ = rect;
  screenRect_ = screenRect;
  parentSize_ = parentSize;
}

}  // namespace engine
