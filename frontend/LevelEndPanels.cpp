/*
 * Lets only the first ending of a level show its panel. The three Show operations differ just in
 * the panel they pass to ShowEnding(), which sets a flag that none of these methods clears.
 */
#include "frontend/LevelEndPanels.h"

#include "engine/content/TypeRegistry.h"

void LevelEndPanels::Reflect(engine::TypeBuilder<LevelEndPanels>& type) {
  type.Name("LevelEndPanels")
      .Field("levelComplete", &LevelEndPanels::levelComplete)
      .Field("playerDied", &LevelEndPanels::playerDied)
      .Field("timeUp", &LevelEndPanels::timeUp)
      .Field("showing", &LevelEndPanels::showing_)
      .Operation("ShowLevelComplete", &LevelEndPanels::ShowLevelComplete)
      .Operation("ShowPlayerDied", &LevelEndPanels::ShowPlayerDied)
      .Operation("ShowTimeUp", &LevelEndPanels::ShowTimeUp);
}

void LevelEndPanels::ShowLevelComplete() {
  ShowEnding(levelComplete);
}

void LevelEndPanels::ShowPlayerDied() {
  ShowEnding(playerDied);
}

void LevelEndPanels::ShowTimeUp() {
  ShowEnding(timeUp);
}

void LevelEndPanels::ShowEnding(const engine::Ref<MenuPanel>& panel) {
  if (showing_) {
    return;
  }
  // Set even if the panel is missing, so the ending still counts for IsShowing() and later ones
  // are still ignored.
  showing_ = true;
  if (panel) {
    panel->Show();
  }
}
