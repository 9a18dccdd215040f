/*
 * Watches a health value that other components change directly, and drives the health bar and the
 * death sequence from it. Each frame either eases the bar or, at zero or below, runs Die the first
 * time and then leaves the bar alone. The _isdead flag makes that choice and is not cleared here.
 */
#include "gameplay/PlayerHealth.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "gameplay/SignalManager.h"

namespace {

constexpr float kBarEasingPerSecond = 3;  // fraction of the bar's gap closed per second, roughly

}  // namespace

void PlayerHealth::Reflect(engine::TypeBuilder<PlayerHealth>& type) {
  type.Name("PlayerHealth")
      .Field("healtbar", &PlayerHealth::healtbar)
      .Field("maxHealth", &PlayerHealth::maxHealth)
      .Field("currentHealth", &PlayerHealth::currentHealth)
      .Field("killCam", &PlayerHealth::killCam)
      .Field("liveCam", &PlayerHealth::liveCam)
      .Field("scriptsToDisable", &PlayerHealth::scriptsToDisable)
      .Field("onDead", &PlayerHealth::onDead)
      .Field("anim", &PlayerHealth::anim)
      .Field("lerpSpeed", &PlayerHealth::lerpSpeed)
      .Field("_isdead", &PlayerHealth::_isdead)
      .Working("_spared", &PlayerHealth::_spared)
      .Operation("Die", &PlayerHealth::Die)
      .Operation("HealthBarFiller", &PlayerHealth::HealthBarFiller);
}

void PlayerHealth::OnBegin() {
  // Replaces any currentHealth set in content; maxHealth is the value to change.
  currentHealth = maxHealth;
  anim = sceneObject().GetComponent<engine::Animator>();
}

void PlayerHealth::OnFrame() {
  if (currentHealth <= 0) {
    if (!_isdead) {
      Die();
    }
    return;  // the bar keeps the fill it had
  }
  lerpSpeed = time().deltaTime() * kBarEasingPerSecond;
  HealthBarFiller();
}

void PlayerHealth::HealthBarFiller() {
  if (!healtbar) {
    return;
  }
  const float from = healtbar->fillAmount();
  // A maximum of 0 has no ratio; the bar then empties instead of filling with a division by zero.
  const float to = maxHealth > 0 ? currentHealth / maxHealth : 0.0f;
  // The clamp stops a frame longer than a third of a second from overshooting. From a fill of 1
  // toward 0.5, a 0.02 second frame gives a factor of 0.06 and a fill of 0.97.
  healtbar->SetFillAmount(from + (to - from) * std::clamp(lerpSpeed, 0.0f, 1.0f));
}

bool PlayerHealth::DisplayHealthPoint(float _health, int pointNumber) const {
  // At health 35, point 3 gives false (30) and point 4 gives true (40).
  return static_cast<float>(pointNumber) * 10 >= _health;
}

void PlayerHealth::Die() {
  // Set before the events, so a listener asking isDead() or CanBeHurt() already sees a dead
  // player.
  _isdead = true;
  onDead.Raise();
  if (anim) {
    anim->SetBool("Dead", true);
    anim->SetBool("IsGrounded", false);
  }
  if (killCam) {
    killCam->SetActive(true);
  }
  if (liveCam) {
    liveCam->SetActive(false);
  }
  SignalManager::PlayerDeadSignal.Raise();
  if (scriptsToDisable.empty()) {
    engine::Log::Info("All script still running on thid character but he/she is dead.", this);
    return;
  }
  // Comes last, so the listed components are switched off only after both events have been raised.
  SwitchOffScripts();
}

void PlayerHealth::SwitchOffScripts() {
  for (const auto& script : scriptsToDisable) {
    if (script) {
      script->SetEnabled(false);
    }
  }
}
