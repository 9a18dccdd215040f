#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/GraphicContext.h"

namespace engine {

class UiRect;
class UiGeometry;

// Something a canvas draws in its element's rectangle (an image, a text). Drawn in hierarchy
// order, later over earlier; pointer hits go to the topmost one with `takesPointer` set.
class Graphic : public Component {
 public:
  static void Reflect(TypeBuilder<Graphic>& type);

  [[nodiscard]] Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  [[nodiscard]] bool takesPointer() const { return takesPointer_; }
  void SetTakesPointer(bool target) { takesPointer_ = target; }

  // Set by a widget's press feedback; multiplies `color` when drawn, white when untouched.
  [[nodiscard]] Color tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // Shows or hides the graphic without touching `color` (a toggle's check mark), 0..1.
  [[nodiscard]] float fadeAlpha() const { return fadeAlpha_; }
  void SetFadeAlpha(float alpha);

  // `color` with `tint` and `fadeAlpha` applied.
  [[nodiscard]] Color DrawnColor() const;

  // Appends this graphic's triangles for one frame.
  virtual void Populate(UiGeometry& geometry, const GraphicContext& context) const = 0;

  // The layout lists the enabled graphics: a graphic that comes or goes tells it.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Color color_;
  bool takesPointer_ = true;
  Color tint_;
  float fadeAlpha_ = 1;
};

}  // namespace engine
