#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/MenuPanel.h"

// The panels that end a level: "level complete", "you died" and "time is up", each offering its
// ways on (bound in content). Events of the level bind the Show operations; the first ending
// shown stays, later ones are ignored (a player who reached the goal cannot die any more).
class LevelEndPanels : public engine::Component {
 public:
  engine::Ref<MenuPanel> levelComplete;
  engine::Ref<MenuPanel> playerDied;
  engine::Ref<MenuPanel> timeUp;

  static void Reflect(engine::TypeBuilder<LevelEndPanels>& type);

  void ShowLevelComplete();
  void ShowPlayerDied();
  void ShowTimeUp();
  // Whether an ending is showing: the pause menu stays shut and the cursor free meanwhile.
  [[nodiscard]] bool IsShowing() const { return showing_; }

 private:
  void ShowEnding(const engine::Ref<MenuPanel>& panel);

  bool showing_ = false;
};
