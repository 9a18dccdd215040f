#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/EditorEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/LevelEndPanels.h"
#include "frontend/SettingsMenu.h"
#include "player/CursorLock.h"

// The keyboard's Escape and the gamepad's Start ask for the pause menu: `pauseRequested` is
// bound in content to what the on-screen pause button does (the menu's Paused, its panel).
// The cursor follows the menu: free while it is paused or the level's ending shows, captured again
// when it resumes, however it was opened or closed. Once an ending shows, the keys ask for nothing.
class PauseControls : public engine::Component {
 public:
  engine::Ref<SettingsMenu> menu;
  engine::Ref<CursorLock> cursorLock;  // the level's; found at creation when not set
  engine::Ref<LevelEndPanels> endPanels;
  engine::EditorEvent pauseRequested;

  static void Reflect(engine::TypeBuilder<PauseControls>& type);

  void OnBegin() override;
  void OnFrame() override;
  // After every frame step, so that the cursor lock's own Escape toggle cannot drift from the menu.
  void OnLateFrame() override;

 private:
  [[nodiscard]] bool EndingShows() const;
};
