#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "frontend/LoadingScreen.h"
#include "gameplay/GameManagerScore.h"

// The in-game menu: pauses and resumes the game (time, sounds and videos), leaves the level by
// build index 5 seconds of game time after asked (continue, restart, main menu) and quits.
// Continuing carries the run's score into the next scene; restarting or going to the main menu
// forgets it.
// It should sit on an object that stays active while the menu's panels come and go, since the
// leaving routine ends with its object.
class SettingsMenu : public engine::Component {
 public:
  int continues = 0;  // build index that Continue loads
  int restart = 0;    // build index that Restart loads
  int mainmenu = 0;   // build index that MainMenu loads
  bool paused = false;
  engine::Ref<LoadingScreen> loadingScreen;  // optional: shown from the moment a leave is asked
  engine::Ref<GameManagerScore> gameScore;   // the scene's first score keeper, found at creation

  static void Reflect(engine::TypeBuilder<SettingsMenu>& type);

  // A leave asked while another is under way is ignored: the first one decides where to go.
  void Continue();
  void Restart();
  void MainMenu();
  // Asks the application to end, then logs "Quit".
  void Quit();
  // Toggles between paused (time scale 0, every sound and video of the scene held) and running.
  void Paused();
  engine::Routine LoadAsynchronously(int sceneIndex);

  // Frees the cursor (the menu is operated with the pointer) and finds the score keeper.
  void OnBegin() override;

 private:
  [[nodiscard]] bool StartLeaving(int sceneIndex);
  void PauseMedia() const;
  void ResumeMedia() const;

  engine::RoutineHandle leaving_;
};
