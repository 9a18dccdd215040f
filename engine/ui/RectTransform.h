#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The rectangle of a UI element inside its parent's rectangle, in canvas units with y up.
// Anchors are fractions of the parent rectangle (0,0 = its bottom-left, 1,1 = its top-right); when
// both anchors meet, the element has the size `sizeDelta`, when they differ it stretches with the
// parent and `sizeDelta` is added to the stretched size. `anchoredPosition` moves the pivot from the
// anchors' reference point; the object's Transform local position (x, y) moves it further and its
// local scale (x, y) scales the element and its children about the pivot.
//
// The computed rectangles are results of the UI layout, which runs every frame (and on
// UiSystem::UpdateLayout); until the first layout they are empty.
class RectTransform final : public Component {
 public:
  static void Reflect(TypeBuilder<RectTransform>& type);

  [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
  [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
  [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& anchor) { anchorMin_ = anchor; }  // fractions, usually 0..1
  void SetAnchorMax(const Vector2& anchor) { anchorMax_ = anchor; }  // fractions, usually 0..1
  void SetPivot(const Vector2& pivot) { pivot_ = pivot; }            // fractions of the own size
  void SetAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }  // canvas units
  void SetSizeDelta(const Vector2& size) { sizeDelta_ = size; }                        // canvas units
  // Makes the element `size` canvas units large along its present anchors (by the parent size of
  // the last layout).
  void SetSize(const Vector2& size);

  // Where this element lies inside a parent rectangle, in the parent's units: the rectangle and
  // its pivot point. Sizes below zero are taken as zero.
  struct Placement {
    Rect rect;
    Vector2 pivotPoint{0};
  };
  [[nodiscard]] Placement PlaceIn(const Rect& parentRect) const;

  // Results of the last layout: the own rectangle relative to the pivot (canvas units), and the
  // rectangle on the screen (pixels, origin bottom-left, y up).
  [[nodiscard]] Rect rect() const { return rect_; }
  [[nodiscard]] Rect screenRect() const { return screenRect_; }

 private:
  friend class UiLayout;
  void SetLayoutResult(const Rect& rect, const Rect& screenRect, const Vector2& parentSize);

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchoredPosition_{0};
  Vector2 sizeDelta_{100};
  Rect rect_;
  Rect screenRect_;
  Vector2 parentSize_{0};
};

}  // namespace engine
