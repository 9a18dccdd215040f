#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The rectangle of a UI element inside its parent's rectangle, in canvas units with y up.
// Anchors are fractions of the parent rectangle (0,0 = its bottom-left, 1,1 = its top-right); when
// both anchors meet, the element has the size `sizeAdjust`, when they differ it stretches with the
// parent and `sizeAdjust` is added to the stretched size. `anchorOffset` moves the pivot from the
// anchors' reference point; the object's Transform local position (x, y) moves it further and its
// local scale (x, y) scales the element and its children about the pivot.
//
// The computed rectangles are results of the UI layout, which runs late in a frame in which
// something it depends on changed (and on UiSystem::UpdateLayout); until the first layout they are
// empty.
class UiRect final : public Component {
 public:
  static void Reflect(TypeBuilder<UiRect>& type);

  [[nodiscard]] Vector2 anchorFrom() const { return anchorFrom_; }
  [[nodiscard]] Vector2 anchorTo() const { return anchorTo_; }
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  [[nodiscard]] Vector2 anchorOffset() const { return anchorOffset_; }
  [[nodiscard]] Vector2 sizeAdjust() const { return sizeAdjust_; }
  void SetAnchorFrom(const Vector2& anchor) { Change(anchorFrom_, anchor); }  // fractions, usually 0..1
  void SetAnchorTo(const Vector2& anchor) { Change(anchorTo_, anchor); }      // fractions, usually 0..1
  void SetPivot(const Vector2& pivot) { Change(pivot_, pivot); }              // fractions of the own size
  void SetAnchorOffset(const Vector2& position) { Change(anchorOffset_, position); }  // canvas units
  void SetSizeAdjust(const Vector2& size) { Change(sizeAdjust_, size); }              // canvas units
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

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UiLayout;
  // Sets a setting and tells the layout when it differs.
  void Change(Vector2& setting, const Vector2& value);
  void SetLayoutResult(const Rect& rect, const Rect& screenRect, const Vector2& parentSize);

  Vector2 anchorFrom_{0.5f};
  Vector2 anchorTo_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchorOffset_{0};
  Vector2 sizeAdjust_{100};
  Rect rect_;
  Rect screenRect_;
  Vector2 parentSize_{0};
};

}  // namespace engine
