#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Varnhold {

// What enemies and weapons share: damage routing, clip playing, bearings, layer tests and the
// active child of an attachment point. No state.
class CommonFunctions {
 public:
  CommonFunctions() = delete;

  // Hands the damage to the IDamageable on `object` or its nearest ancestor; nothing when there is
  // none. Tags and layers are not looked at: the caller's query filtered already.
  static void ApplyDamage(const engine::SceneObject& object, float damage,
                          const engine::Vector3& damagePoint);

  // Clears the source's clip and its looping, then plays `clip` once over whatever else it plays.
  static void PlayOneShotAudioClip(engine::AudioSource* source,
                                   const engine::AssetRef<engine::AudioClip>& clip);
  // Makes `clip` the source's looping clip and starts it.
  static void PlayLoopAudioClip(engine::AudioSource* source, const engine::AssetRef<engine::AudioClip>& clip);
  static void StopAudioClip(engine::AudioSource* source);

  // Bearing of `point` seen from `object`, degrees truncated toward zero: 0 ahead, positive to the
  // right, ±180 behind. Normalized, the bearing is one of 0, 90, -90 and 180.
  [[nodiscard]] static float GetHitAngle(const engine::SceneObject& object, const engine::Vector3& point,
                                         bool normalized);
  // The mask's bit of the object's layer, read as a signed 32-bit value, so layer 31 never counts.
  [[nodiscard]] static bool IsInLayerMask(const engine::SceneObject& object, engine::LayerMask mask);
  // The first direct child whose own active flag is set, or nullptr.
  [[nodiscard]] static engine::SceneObject* GetActiveChildTransform(const engine::SceneObject& object);
  // Turns the object toward `position` taken at the object's own height: only the heading changes.
  static void LookAtTargetWithoutChaningY(engine::SceneObject& object, const engine::Vector3& position);
};

}  // namespace Varnhold
