#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Component;
class SceneObject;
class Graphic;
class Transform;
class TransformListener;
class World;

// One graphic to draw, with everything the layout decided for it this frame.
struct UiElement {
  SceneObject* object = nullptr;
  Graphic* graphic = nullptr;
  Rect screenRect;             // pixels, origin bottom-left, y up
  float pixelScale = 1;        // screen pixels per canvas unit here
  float groupAlpha = 1;        // product of the enclosing canvas groups' alpha
  bool blocksPointers = true;  // no enclosing canvas group lets pointers through
};

// The layout stage: places every element of every active canvas on a screen of a given size and
// lists the graphics in drawing order (canvases by sorting order, then hierarchy order).
// The pointers it holds are valid until objects are destroyed, that is for the current frame.
class UiLayout {
 public:
  // `canvases`: the enabled ones, in any order; a canvas below another one is part of that one.
  // `listener` is added to every transform the layout reads, to hear when it should run again.
  void Run(const World& world, std::vector<Canvas*> canvases, const Vector2& screenSize,
           TransformListener& listener);

  [[nodiscard]] const std::vector<UiElement>& elements() const { return elements_; }
  // The topmost element under `position` that takes pointer hits, or nullptr.
  [[nodiscard]] const UiElement* Raycast(const Vector2& position) const;

 private:
  // A coordinate frame: screen pixels = origin + local * scale.
  struct Frame {
    Vector2 origin{0};
    Vector2 scale{1};
    [[nodiscard]] Vector2 ToScreen(const Vector2& local) const { return origin + local * scale; }
  };
  struct Groups {
    float alpha = 1;
    bool blocksPointers = true;
  };

  void LayOutCanvas(Canvas& canvas, const Vector2& screenSize, TransformListener& listener);
  void LayOutChildren(const Transform& parent, const Rect& parentRect, const Frame& frame,
                      const Groups& groups, TransformListener& listener);
  void LayOutNode(SceneObject& object, const Rect& parentRect, const Frame& parentFrame, Groups groups,
                  TransformListener& listener);
  void CollectGraphics(SceneObject& object, const Rect& screenRect, float pixelScale, const Groups& groups);
  // The component as a Graphic, or nullptr: each component type is cast once and then known by
  // its type id, since most components of a UI are not graphics.
  [[nodiscard]] Graphic* AsGraphic(Component& component);

  std::vector<UiElement> elements_;
  std::vector<std::pair<const std::type_info*, bool>> graphicTypes_;  // type, whether a Graphic
};

}  // namespace engine
