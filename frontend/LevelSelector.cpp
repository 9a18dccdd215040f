/*
 * Keeps the index of the selected level and redraws the screen from it, with the locks read from
 * the key-value store. NextLevel() and PreviousLevel() move the index, then refresh the display
 * and the paging buttons, which must happen together. LoadSelectedLevel() checks the lock and
 * starts the load routine. UnlockLevel() writes what IsLevelUnlocked() reads but does not redraw,
 * so a screen already open shows the change at its next refresh.
 */
#include "frontend/LevelSelector.h"

#include <array>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "frontend/SceneLoading.h"

namespace {

// Level i sits at this build index + i; the main menu and the level select come first.
constexpr int kFirstLevelBuildIndex = 2;

constexpr int kUnlocked = 1;  // the stored value of an unlocked level; anything else is locked

// Writing and reading both build the key here, as "Level_3" for index 3. Changing the format would
// lock levels that players have already unlocked.
std::string UnlockKey(int levelIndex) {
  return "Level_" + std::to_string(levelIndex);
}

// Stored by an earlier way of resuming a level; a fresh start forgets them.
constexpr std::array<const char*, 4> kPositionKeys{"PlayerPosition_x", "PlayerPosition_y", "PlayerPosition_z",
                                                   "PlayerPosition_r"};

}  // namespace

void LevelSelector::Reflect(engine::TypeBuilder<LevelSelector>& type) {
  type.Name("LevelSelector")
      .Field("levelImage", &LevelSelector::levelImage)
      .Field("levelSprites", &LevelSelector::levelSprites)
      .Field("levelNames", &LevelSelector::levelNames)
      .Field("leftButton", &LevelSelector::leftButton)
      .Field("rightButton", &LevelSelector::rightButton)
      .Field("startButton", &LevelSelector::startButton)
      .Field("lockIcon", &LevelSelector::lockIcon)
      .Field("levelNameText", &LevelSelector::levelNameText)
      .Field("currentLevelIndex", &LevelSelector::currentLevelIndex)
      .Field("totalLevels", &LevelSelector::totalLevels)
      .Field("loadingScreen", &LevelSelector::loadingScreen)
      .Operation("NextLevel", &LevelSelector::NextLevel)
      .Operation("PreviousLevel", &LevelSelector::PreviousLevel)
      .Operation("LoadSelectedLevel", &LevelSelector::LoadSelectedLevel)
      .Operation("UnlockLevel", &LevelSelector::UnlockLevel);
}

void LevelSelector::OnBegin() {
  // The pictures alone set the count, replacing any value from content.
  totalLevels = static_cast<int>(levelSprites.size());
  UpdateLevelDisplay();
  UpdateButtonInteractability();
}

void LevelSelector::NextLevel() {
  // With 5 levels the index stops at 4. With none, the limit is -1 and the index stays at 0.
  if (currentLevelIndex >= totalLevels - 1) {
    return;
  }
  ++currentLevelIndex;
  UpdateLevelDisplay();
  UpdateButtonInteractability();
}

void LevelSelector::PreviousLevel() {
  if (currentLevelIndex <= 0) {
    return;
  }
  --currentLevelIndex;
  UpdateLevelDisplay();
  UpdateButtonInteractability();
}

void LevelSelector::LoadSelectedLevel() {
  // The lock is checked here as well as on the start button, because content can call this
  // operation from elsewhere. The handle turns away a second press while the first load is still
  // running.
  if (!IsLevelUnlocked(currentLevelIndex) || start_.IsRunning()) {
    return;
  }
  if (loadingScreen) {
    loadingScreen->Show();
  }
  // Index 0 loads build index 2, and index 3 loads build index 5.
  start_ = StartRoutine(LoadAsynchronously(currentLevelIndex + kFirstLevelBuildIndex));
  engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  for (const char* key : kPositionKeys) {
    store.DeleteKey(key);
  }
}

void LevelSelector::UnlockLevel(int levelIndex) {
  engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  store.SetInt(UnlockKey(levelIndex), kUnlocked);
  store.Save();
}

bool LevelSelector::IsLevelUnlocked(int levelIndex) const {
  // Index 0 is answered without reading the store, so a player with nothing stored still has a
  // level to start.
  return levelIndex == 0 ||
         world().System<engine::KeyValueStore>().GetInt(UnlockKey(levelIndex)) == kUnlocked;
}

void LevelSelector::UpdateLevelDisplay() {
  // As an unsigned number a negative index becomes huge, so the single comparison with size()
  // below covers both ends.
  const auto index = static_cast<std::size_t>(currentLevelIndex);
  const bool unlocked = IsLevelUnlocked(currentLevelIndex);
  if (levelImage && index < levelSprites.size()) {
    levelImage->SetSprite(levelSprites[index]);
  }
  if (lockIcon) {
    lockIcon->SetActive(!unlocked);
    // The name gives way to the lock icon. Without an icon the name stays visible even for a
    // locked level.
    if (levelNameText) {
      levelNameText->sceneObject().SetActive(unlocked);
    }
  }
  if (startButton) {
    startButton->SetInteractable(unlocked);
  }
  // Checked against its own list, which may be shorter than the pictures; a level without a name
  // leaves the previous text in place.
  if (levelNameText && index < levelNames.size()) {
    levelNameText->SetText(levelNames[index]);
  }
}

void LevelSelector::UpdateButtonInteractability() {
  if (leftButton) {
    leftButton->SetInteractable(currentLevelIndex > 0);
  }
  if (rightButton) {
    // On the last of 5 levels 4 < 4 is false and the button goes dead; with a single level both
    // paging buttons do.
    rightButton->SetInteractable(currentLevelIndex < totalLevels - 1);
  }
}

engine::Routine LevelSelector::LoadAsynchronously(int sceneIndex) {
  // The namespace must be spelled out, because the bare name would find this member function
  // instead of the shared loader.
  return frontend::LoadAsynchronously(world(), sceneIndex, loadingScreen);
}
