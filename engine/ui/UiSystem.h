#pragma once

#include <memory>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Math.h"
#include "engine/core/TransformListener.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerChange.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class Component;
class Font;
class SceneObject;
class World;

// Runs the UI of a world: lays out every enabled canvas for the screen size late in each frame,
// routes pointer events to the elements' handlers in the input step, and builds the draw list when
// the renderer asks for it. Headless, it lays out for 1280x720 unless told otherwise and builds no
// draw list. Created on first use (a canvas asks for it when it loads).
//
// The layout runs again only when something it depends on has changed: the screen size, the
// enabled canvases, a UI component's settings or enabled state, or a laid-out transform's
// placement or children. The UI's components say so themselves (LayoutChanged), the transforms
// through their listeners.
class UiSystem final : public WorldSystem, private TransformListener {
 public:
  static constexpr int kDefaultScreenWidth = 1280;  // pixels
  static constexpr int kDefaultScreenHeight = 720;  // pixels
  // After the input system's poll (which feeds InjectPointer), before everything else.
  static constexpr int kOrder = 100;
  // DejaVu Sans from the fonts-dejavu-core package, for texts without a font of their own.
  static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit UiSystem(World& world);
  ~UiSystem() override;

  [[nodiscard]] int Order() const override { return kOrder; }

  // Pixels, both > 0; anything else is logged and ignored.
  void SetScreenSize(int width, int height);
  [[nodiscard]] Vector2 screenSize() const;

  // Queues a pointer change; queued changes are routed, in order, in the next input step.
  void InjectPointer(const PointerChange& event);
  void SetDragThreshold(float pixels);  // >= 0; 10 by default
  // The record of a pointer that is down, or nullptr.
  [[nodiscard]] const PointerEvent* PressedPointer(int pointerId) const;

  // Lays out every canvas now if anything the layout depends on changed since the last time
  // (otherwise done each frame before routing and drawing).
  void UpdateLayout();
  // How many times the layout has run; a frame in which nothing changed adds none.
  [[nodiscard]] std::int64_t layoutPasses() const { return layoutPasses_; }
  // Something the layout depends on changed on `component` (a rectangle, a group, a scaling,
  // a graphic enabled): the next UpdateLayout lays out again. Nothing to do without a UI system.
  static void LayoutChanged(const Component& component);
  // The topmost raycast target under `position` by the last layout, or nullptr.
  [[nodiscard]] SceneObject* Raycast(const Vector2& position) const;
  [[nodiscard]] const UiLayout& layout() const { return layout_; }

  // Canvases announce themselves when enabled; only these are laid out.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  // This frame's draw list, built on the first request after the late step (the renderer's
  // overlay asks in the render step) and kept for the rest of the frame.
  [[nodiscard]] const UiDrawList& DrawList();
  void BuildDrawList();

  // nullptr (and one logged error) when the default font cannot be read.
  [[nodiscard]] Font* DefaultFont();

  void PollInput() override;
  void AfterOnLateFrame() override;

 private:
  void TransformMoved(Transform& transform) override;
  void ChildrenChanged(Transform& transform) override;

  World& world_;
  int screenWidth_ = kDefaultScreenWidth;
  int screenHeight_ = kDefaultScreenHeight;
  UiLayout layout_;
  bool layoutStale_ = true;
  std::int64_t layoutPasses_ = 0;
  PointerRouter router_;
  std::vector<PointerChange> queued_;
  ComponentList<Canvas> canvases_;
  UiDrawList drawList_;
  std::int64_t drawListFrame_ = -1;  // the frame count the draw list was built in
  std::shared_ptr<Font> defaultFont_;
  bool defaultFontFailed_ = false;
};

}  // namespace engine
