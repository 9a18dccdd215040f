#pragma once

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frontend/LoadingScreen.h"

// The level-select screen: pages through the levels, shows each one's picture and name or a lock,
// and starts an unlocked level (level i is build index i + 2) after a delay. Unlocks live in the
// store as "Level_<i>" = 1; level 0 is always open.
class LevelSelector : public engine::Component {
 public:
  engine::Ref<engine::Image> levelImage;
  std::vector<engine::AssetRef<engine::Sprite>> levelSprites;  // one per level: their number is the levels'
  std::vector<std::string> levelNames;
  engine::Ref<engine::Button> leftButton;
  engine::Ref<engine::Button> rightButton;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::SceneObject> lockIcon;
  engine::Ref<engine::Text> levelNameText;
  int currentLevelIndex = 0;
  int totalLevels = 0;
  engine::Ref<LoadingScreen> loadingScreen;  // optional: shown from the moment a level starts

  static void Reflect(engine::TypeBuilder<LevelSelector>& type);

  void NextLevel();
  void PreviousLevel();
  // Does nothing for a locked level, or while a start is already under way.
  void LoadSelectedLevel();
  // Stores "Level_<levelIndex>" = 1 and writes the store to disk at once.
  void UnlockLevel(int levelIndex);
  [[nodiscard]] bool IsLevelUnlocked(int levelIndex) const;
  void UpdateLevelDisplay();
  void UpdateButtonInteractability();
  engine::Routine LoadAsynchronously(int sceneIndex);

  void OnBegin() override;

 private:
  engine::RoutineHandle start_;
};
