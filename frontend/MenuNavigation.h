#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "frontend/LevelEndPanels.h"
#include "frontend/SettingsMenu.h"

// Lets a gamepad operate a menu: the directional pad moves a highlight between the widgets on
// screen, A presses the highlighted one as a tap would, and left and right move a highlighted
// slider by a tenth of its range. In a level (`menu` set) it acts only while the menu is paused
// or an ending shows, since the pad's buttons play the game otherwise.
class MenuNavigation : public engine::Component {
 public:
  engine::Ref<SettingsMenu> menu;
  engine::Ref<LevelEndPanels> endPanels;
  engine::Color highlightColor{0.88f, 0.69f, 0.25f, 1};  // the highlighted widget's graphic

  static void Reflect(engine::TypeBuilder<MenuNavigation>& type);

  [[nodiscard]] engine::Selectable* selected() const { return selected_.Get(); }

  void OnFrame() override;
  void OnDisabled() override;

 private:
  [[nodiscard]] bool MenuShows() const;
  void Move(const engine::Vector2& direction);
  void Select(engine::Selectable* selectable);
  [[nodiscard]] bool Slide(const engine::Vector2& direction) const;
  void Press(bool down) const;

  engine::Ref<engine::Selectable> selected_;
  engine::Color selectedColor_{1};  // its graphic's own colour, given back when the highlight leaves
};
