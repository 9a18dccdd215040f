#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/EditorEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

// The connectivity check: holds the game still (time scale 0) from creation while one GET of the
// services settings' probe address runs, then shows the play button, or the connection-lost text
// and the try-again button, on its panel. The game stays paused until the player presses play.
// There is no automatic retry: try again reloads the scene, which repeats the whole check.
class CheckInternet : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> internet;  // the connectivity panel holding the widgets below
  engine::Ref<engine::Text> loadingtext;      // shown while the check runs
  engine::Ref<engine::Text> connestlost;      // shown when the check fails
  engine::Ref<engine::Button> tryagain;       // shown when the check fails; bound to TryAgain()
  engine::Ref<engine::Button> playbutton;     // shown when the check succeeds; bound to Play()
  engine::EditorEvent internetconnect;        // raised when the player presses play

  static void Reflect(engine::TypeBuilder<CheckInternet>& type);

  engine::Routine CheckInternetConnection();
  void TryAgain();
  void Play();
  void Paused();
  void UnPaused();

  void OnBegin() override;
};
