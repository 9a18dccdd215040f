#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;
class Graphic;
class Transform;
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
  void Run(const World& world, std::vector<Canvas*> canvases, const Vector2& screenSize);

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

  void LayOutCanvas(Canvas& canvas, const Vector2& screenSize);
  void LayOutChildren(const Transform& parent, const Rect& parentRect, const Frame& frame,
                      const Groups& groups);
  void LayOutNode(SceneObject& object, const Rect& parentRect, const Frame& parentFrame, Groups groups);
  void CollectGraphics(SceneObject& object, const Rect& screenRect, float pixelScale, const Groups& groups);

  std::vector<UiElement> elements_;
};

}  // namespace engine
