/*
 * Turns damage into a lower value, a shorter bar and a fading flash, and raises the shared death
 * event. ApplyDamage changes only the value, the bar and blinkTimer; OnFrame later reads the value
 * and the timer to colour the body and to notice the death. OnBegin has to come before the first
 * hit, because it sets the maximum that the bar divides by.
 */
#include "enemies/Health.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"

void Health::Reflect(engine::TypeBuilder<Health>& type) {
  type.Name("Health")
      .Field("_healthUI", &Health::_healthUI)
      .Field("blinkIntensity", &Health::blinkIntensity)
      .Field("blinkDuration", &Health::blinkDuration)
      .Field("skinblink", &Health::skinblink)
      .Field("Meshes", &Health::Meshes)
      .Field("defaultColor", &Health::defaultColor)
      .Field("CurrrentHealth", &Health::CurrrentHealth)
      .Field("_maxHealth", &Health::_maxHealth)
      .Field("blinkTimer", &Health::blinkTimer)
      .Field("_dead", &Health::_dead)
      .Operation("Dead", &Health::Dead);
}

void Health::OnBegin() {
  // The starting health counts as full, so a _maxHealth loaded from content is overwritten here.
  _maxHealth = CurrrentHealth;
  ShowRatio();
}

void Health::ApplyDamage(float damage) {
  // With 10 left, a hit of 25 leaves -15; further hits then no longer change the value or the bar.
  if (CurrrentHealth > 0) {
    CurrrentHealth -= damage;
    ShowRatio();
  }
  blinkTimer = blinkDuration;
}

void Health::Dead() {
  _dead = true;
}

void Health::OnFrame() {
  blinkTimer -= time().deltaTime();
  // A zero duration would divide by zero; such a body simply never flashes.
  const float remaining = blinkDuration > 0 ? std::clamp(blinkTimer / blinkDuration, 0.0f, 1.0f) : 0.0f;
  // With blinkDuration 0.2, 0.05 seconds left and blinkIntensity 4, remaining is 0.25 and the
  // factor 2. Once the timer is below 0 the clamp holds the factor at 1, the normal colour.
  ColourBody(1 + blinkIntensity * remaining);
  if (CurrrentHealth <= 0 && !_dead) {
    // Set before the event is raised, so listeners already see isDead() as true and the next frame
    // does not announce the death again.
    _dead = true;
    OnEnemyDied.Raise(*this);
  }
}

void Health::ShowRatio() {
  // A maximum of 0 has no ratio; the bar then shows empty rather than a division by zero.
  if (_healthUI) {
    _healthUI->SetFillAmount(_maxHealth != 0 ? CurrrentHealth / _maxHealth : 0.0f);
  }
}

void Health::ColourBody(float factor) {
  const engine::Color tinted{defaultColor.r * factor, defaultColor.g * factor, defaultColor.b * factor,
                             defaultColor.a * factor};
  for (const auto& renderer : skinblink) {
    if (renderer) {
      renderer->material().color = tinted;
    }
  }
  for (const auto& renderer : Meshes) {
    if (renderer) {
      renderer->material().color = tinted;
    }
  }
}
