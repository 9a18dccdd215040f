/*
 * Handles the buttons of the in-game menu. The three ways out of the level all pass through
 * StartLeaving, which starts at most one loading routine at a time and reports whether it did; the
 * score is carried over or reset only if so. Pausing is separate: Paused flips one flag and sets
 * both the clock and the media from it.
 */
#include "frontend/SettingsMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/VideoPlayer.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "frontend/SceneLoading.h"

void SettingsMenu::Reflect(engine::TypeBuilder<SettingsMenu>& type) {
  type.Name("SettingsMenu")
      .Field("continues", &SettingsMenu::continues)
      .Field("restart", &SettingsMenu::restart)
      .Field("mainmenu", &SettingsMenu::mainmenu)
      .Field("paused", &SettingsMenu::paused)
      .Field("loadingScreen", &SettingsMenu::loadingScreen)
      .Working("gameScore", &SettingsMenu::gameScore)
      .Operation("Continue", &SettingsMenu::Continue)
      .Operation("Restart", &SettingsMenu::Restart)
      .Operation("MainMenu", &SettingsMenu::MainMenu)
      .Operation("Quit", &SettingsMenu::Quit)
      .Operation("Paused", &SettingsMenu::Paused);
}

void SettingsMenu::OnBegin() {
  engine::Cursor& cursor = world().System<engine::InputManager>().cursor();
  cursor.SetVisible(true);
  cursor.SetLockState(engine::CursorMode::Free);
  // Each use tests this reference first, so leaving the level also works without a score keeper.
  gameScore = engine::Ref<GameManagerScore>(world().FindFirst<GameManagerScore>());
}

void SettingsMenu::Continue() {
  // StartLeaving comes first in the condition so that it runs even without a score keeper; when it
  // refuses, as on a second press, the score is left alone.
  if (StartLeaving(continues) && gameScore) {
    gameScore->ContinueScore();
  }
}

void SettingsMenu::Restart() {
  if (StartLeaving(restart) && gameScore) {
    gameScore->ResetScore();
  }
}

void SettingsMenu::MainMenu() {
  if (StartLeaving(mainmenu) && gameScore) {
    gameScore->ResetScore();
  }
}

bool SettingsMenu::StartLeaving(int sceneIndex) {
  if (leaving_.IsRunning()) {
    return false;
  }
  if (loadingScreen) {
    loadingScreen->Show();
  }
  // The stored handle is what the check above looks at, so it covers the initial delay as well as
  // the load itself.
  leaving_ = StartRoutine(LoadAsynchronously(sceneIndex));
  return true;
}

void SettingsMenu::Quit() {
  world().application().quitRequested = true;
  engine::Log::Info("Quit");
}

void SettingsMenu::Paused() {
  paused = !paused;
  // The flag has already been flipped, so it holds the new state here and below.
  world().clock().SetTimeScale(paused ? 0.0f : 1.0f);
  if (paused) {
    PauseMedia();
  } else {
    ResumeMedia();
  }
}

void SettingsMenu::PauseMedia() const {
  for (engine::AudioSource* source : world().FindAll<engine::AudioSource>()) {
    source->Pause();
  }
  for (engine::VideoPlayer* video : world().FindAll<engine::VideoPlayer>()) {
    video->Pause();
  }
}

void SettingsMenu::ResumeMedia() const {
  for (engine::AudioSource* source : world().FindAll<engine::AudioSource>()) {
    source->UnPause();
  }
  for (engine::VideoPlayer* video : world().FindAll<engine::VideoPlayer>()) {
    video->Play();
  }
}

engine::Routine SettingsMenu::LoadAsynchronously(int sceneIndex) {
  // Inside the class the plain name finds this method, so the shared routine needs its namespace.
  return frontend::LoadAsynchronously(world(), sceneIndex, loadingScreen);
}
