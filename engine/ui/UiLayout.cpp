/*
 * Works out where the UI's objects lie on the screen and lists their graphics in drawing order.
 * Run sorts the outermost canvases and walks down each one's hierarchy, passing on the parent's
 * rectangle, a frame that maps local points to pixels, and the group state. Rectangles go back to
 * the UiRect components, and graphics go into elements_. Raycast reads that list from the back, so
 * it depends on the last Run.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Starts at the parent, so a canvas does not count as its own outer one. A disabled canvas above
// is ignored.
bool InsideAnotherCanvas(const SceneObject& object) {
  for (const Transform* node = object.transform().parent(); node; node = node->parent()) {
    if (const Canvas* canvas = node->sceneObject().GetComponent<Canvas>(); canvas && canvas->enabled()) {
      return true;
    }
  }
  return false;
}

// A negative scale can swap the two corners, so they are sorted on each axis to keep width and
// height from going negative.
Rect ToScreenRect(const Rect& local, const auto& frame) {
  const Vector2 a = frame.ToScreen(local.min());
  const Vector2 b = frame.ToScreen(local.max());
  const Vector2 low = glm::min(a, b);
  const Vector2 high = glm::max(a, b);
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void UiLayout::Run(const World& world, std::vector<Canvas*> canvases, const Vector2& screenSize,
                   TransformListener& listener) {
  elements_.clear();
  // A nested canvas is reached as an ordinary node of the outer one; keeping it here would list
  // its graphics twice.
  std::erase_if(canvases, [](const Canvas* canvas) { return InsideAnotherCanvas(canvas->sceneObject()); });
  // Draw order first, hierarchy order between equals.
  std::vector<std::pair<std::vector<std::size_t>, Canvas*>> ordered;
  ordered.reserve(canvases.size());
  for (Canvas* canvas : canvases) {
    // Positions compare element by element, so {0} comes before {0, 2}, and {0, 2} before {1}.
    // They are looked up once per canvas here and not in each comparison of the sort.
    ordered.emplace_back(world.HierarchyPosition(canvas->sceneObject()), canvas);
  }
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a.second->drawOrder() != b.second->drawOrder()) {
      return a.second->drawOrder() < b.second->drawOrder();
    }
    return a.first < b.first;
  });
  for (const auto& [position, canvas] : ordered) {
    LayOutCanvas(*canvas, screenSize, listener);
  }
}

void UiLayout::LayOutCanvas(Canvas& canvas, const Vector2& screenSize, TransformListener& listener) {
  const CanvasScaling* scaler = canvas.sceneObject().GetComponent<CanvasScaling>();
  // A scale of 2 on a 1920 by 1080 screen makes the canvas 960 by 540 units. The scale is divided
  // by below, so it must not be zero.
  const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screenSize) : 1.0f;
  canvas.scaleFactor_ = scale;

  // The canvas covers the screen; its own rectangle has the origin at the bottom-left.
  const Rect canvasRect{0, 0, screenSize.x / scale, screenSize.y / scale};
  const Frame frame{Vector2(0), Vector2(scale)};
  SceneObject& root = canvas.sceneObject();
  root.transform().AddListener(listener);
  if (UiRect* rect = root.GetComponent<UiRect>()) {
    rect->SetLayoutResult(canvasRect, Rect{0, 0, screenSize.x, screenSize.y}, canvasRect.size());
  }
  Groups groups;
  for (const CanvasGroup* group : root.GetComponents<CanvasGroup>()) {
    if (group->enabled()) {
      groups = {group->alpha(), group->blocksPointers()};
    }
  }
  CollectGraphics(root, Rect{0, 0, screenSize.x, screenSize.y}, scale, groups);
  LayOutChildren(root.transform(), canvasRect, frame, groups, listener);
}

void UiLayout::LayOutChildren(const Transform& parent, const Rect& parentRect, const Frame& frame,
                              const Groups& groups, TransformListener& listener) {
  for (Transform* child : parent.children()) {
    // An inactive child is skipped together with everything below it.
    if (child->sceneObject().activeFlag()) {
      LayOutNode(child->sceneObject(), parentRect, frame, groups, listener);
    }
  }
}

// Takes `groups` by value: what this node's groups change reaches its own graphics and its
// descendants, but not its siblings.
void UiLayout::LayOutNode(SceneObject& object, const Rect& parentRect, const Frame& parentFrame,
                          Groups groups, TransformListener& listener) {
  Transform& transform = object.transform();
  transform.AddListener(listener);
  const Vector2 offset{transform.localPosition().x, transform.localPosition().y};
  const Vector2 localScale{transform.localScale().x, transform.localScale().y};

  // The node's own frame has its origin at its pivot; without a UiRect it fills its parent.
  Rect ownRect = parentRect;
  Vector2 pivotInParent = offset;
  UiRect* uiRect = object.GetComponent<UiRect>();
  if (uiRect) {
    const UiRect::Placement placement = uiRect->PlaceIn(parentRect);
    pivotInParent = placement.pivotPoint + offset;
    // Moves the rectangle so that the pivot becomes the origin: a rect at (60, 30) sized 80 by 40
    // with its pivot point at (100, 50) becomes (-40, -20, 80, 40). The offset is not part of it,
    // as the frame's origin already carries it.
    ownRect = Rect{placement.rect.x - placement.pivotPoint.x, placement.rect.y - placement.pivotPoint.y,
                   placement.rect.width, placement.rect.height};
  }
  // Scales multiply down the hierarchy, so a node scaled by 0.5 under a canvas scale of 2 is drawn
  // at 1 pixel per unit.
  const Frame frame{parentFrame.ToScreen(pivotInParent), parentFrame.scale * localScale};
  const Rect screenRect = ToScreenRect(ownRect, frame);
  if (uiRect) {
    uiRect->SetLayoutResult(ownRect, screenRect, parentRect.size());
  }

  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) {
      continue;
    }
    // Drops what was inherited and starts afresh. Otherwise alphas multiply, 0.5 inside 0.5 giving
    // 0.25, and one group that does not block is enough to let pointers through.
    if (group->ownGroupOnly()) {
      groups = {group->alpha(), group->blocksPointers()};
    } else {
      groups.alpha *= group->alpha();
      groups.blocksPointers = groups.blocksPointers && group->blocksPointers();
    }
  }
  // Uses the vertical scale without its sign, so a mirrored node still gets a pixel scale that is
  // not negative. Its graphics are listed before its children's, which puts the children on top.
  CollectGraphics(object, screenRect, std::abs(frame.scale.y), groups);
  LayOutChildren(transform, ownRect, frame, groups, listener);
}

void UiLayout::CollectGraphics(SceneObject& object, const Rect& screenRect, float pixelScale,
                               const Groups& groups) {
  for (const auto& component : object.components()) {
    Graphic* graphic = AsGraphic(*component);
    if (graphic && graphic->enabled() && !graphic->destroyRequested()) {
      elements_.push_back({&object, graphic, screenRect, pixelScale, groups.alpha, groups.blocksPointers});
    }
  }
}

// Remembers for each concrete type whether it is a Graphic, so the dynamic_cast runs on the first
// meeting and later components of that type need only a pointer comparison. If a type had two
// type_info objects, it would merely get a second entry.
Graphic* UiLayout::AsGraphic(Component& component) {
  const std::type_info* type = &typeid(component);
  for (const auto& [known, isGraphic] : graphicTypes_) {
    if (known == type) {
      return isGraphic ? static_cast<Graphic*>(&component) : nullptr;
    }
  }
  Graphic* graphic = dynamic_cast<Graphic*>(&component);
  graphicTypes_.emplace_back(type, graphic != nullptr);
  return graphic;
}

// Goes from the topmost element down, and passes over those that do not take or block pointers, so
// that something beneath them can be hit. The result points into elements_ and is valid only until
// the next Run.
const UiElement* UiLayout::Raycast(const Vector2& position) const {
  for (auto element = elements_.rbegin(); element != elements_.rend(); ++element) {
    if (element->blocksPointers && element->graphic->takesPointer() &&
        element->screenRect.Contains(position)) {
      return &*element;
    }
  }
  return nullptr;
}

}  // namespace engine
