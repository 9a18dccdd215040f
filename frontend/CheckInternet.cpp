/*
 * Runs a connectivity probe as a routine while game time stands still, and switches the panel's
 * widgets by its result. OnBegin() starts the routine and pauses; the routine waits for the
 * request, shows one of the two outcomes and pauses again. Play() then lets time run and raises
 * the event, while TryAgain() reloads the active scene.
 */
#include "frontend/CheckInternet.h"

#include <memory>

#include "engine/content/SceneSwitcher.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ServiceConfiguration.h"
#include "engine/platform/WebRequestSystem.h"

namespace {

// A missing widget leaves only its own step undone.
template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
  if (T* target = widget.Get()) {
    target->sceneObject().SetActive(shown);
  }
}

}  // namespace

void CheckInternet::Reflect(engine::TypeBuilder<CheckInternet>& type) {
  type.Name("CheckInternet")
      .Field("internet", &CheckInternet::internet)
      .Field("loadingtext", &CheckInternet::loadingtext)
      .Field("connestlost", &CheckInternet::connestlost)
      .Field("tryagain", &CheckInternet::tryagain)
      .Field("playbutton", &CheckInternet::playbutton)
      .Field("internetconnect", &CheckInternet::internetconnect)
      .Operation("TryAgain", &CheckInternet::TryAgain)
      .Operation("Play", &CheckInternet::Play)
      .Operation("Paused", &CheckInternet::Paused)
      .Operation("UnPaused", &CheckInternet::UnPaused);
}

void CheckInternet::OnBegin() {
  StartRoutine(CheckInternetConnection());
  Paused();
}

engine::Routine CheckInternet::CheckInternetConnection() {
  const engine::ConnectivitySettings& probe =
      world().System<engine::ServiceConfiguration>().settings().connectivity;
  // The routine holds this shared pointer across the wait, which keeps the raw pointer in the
  // condition below valid until the routine ends.
  const std::shared_ptr<engine::WebRequest> request =
      world().System<engine::WebRequestSystem>().Get(probe.probeAddress, probe.timeout);
  // A named awaiter, and no owning copy in its condition: GCC 12 destroys a temporary awaiter's
  // captures twice when the routine ends.
  const engine::WebRequest* probing = request.get();
  // The condition reads only the request's state and no game time, which is held at scale 0
  // meanwhile.
  const engine::WaitUntil probeDone{[probing] { return probing->IsDone(); }};
  co_await probeDone;
  SetShown(loadingtext, false);
  // An empty error text counts as success; the content of the answer is not looked at.
  if (!request->error().empty()) {
    SetShown(connestlost, true);
    SetShown(tryagain, true);
  } else {
    SetShown(playbutton, true);
  }
  // Activated after the widgets are switched, so a panel hidden until now appears with the outcome
  // already in place.
  if (engine::SceneObject* panel = internet.Get()) {
    panel->SetActive(true);
  }
  // Pauses again in case something else changed the time scale during the wait.
  Paused();
}

void CheckInternet::TryAgain() {
  world().System<engine::SceneSwitcher>().LoadScene(world().activeScene().name());
}

void CheckInternet::Play() {
  // Time runs again before the event is raised, so its listeners start at scale 1.
  UnPaused();
  if (engine::SceneObject* panel = internet.Get()) {
    panel->SetActive(false);
  }
  internetconnect.Raise();
}

void CheckInternet::Paused() {
  world().clock().SetTimeScale(0);
}

void CheckInternet::UnPaused() {
  world().clock().SetTimeScale(1);
}
