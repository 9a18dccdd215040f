#pragma once

#include "enemies/AIData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class AudioSource;
struct RayHit;
}  // namespace engine

class HurtUI;

// The ranged enemies' projectile: flies straight along its forward axis, hurts the player it
// strikes and leaves an effect on the four named surfaces; it never damages enemies (they count
// as surfaces by their material) and goes on any contact, or after `lifetime`.
class HitImpact : public engine::Component {
 public:
  engine::AssetRef<AIData> Data;                         // its Damage is taken off the player's health
  float speed = 30;                                      // metres per second along its forward axis
  float lifetime = 2;                                    // seconds from creation until it goes by itself
  engine::AssetRef<engine::SceneObject> metalHitEffect;  // on physic material "Metal"
  engine::AssetRef<engine::SceneObject> dirtHitEffect;   // on "Dirt"
  engine::AssetRef<engine::SceneObject> stoneHitEffect;  // on "Stone"
  engine::AssetRef<engine::SceneObject> woodHitEffect;   // on "Wood"
  engine::AssetRef<engine::SceneObject> fleshHitEffect;  // where it strikes the player
  engine::AssetRef<engine::AudioClip> soundHit;          // played when it strikes the player
  engine::Ref<engine::AudioSource> audioS;
  engine::Ref<HurtUI> damageEffect;

  static void Reflect(engine::TypeBuilder<HitImpact>& type);

  void OnBegin() override;
  // Moves first, then looks one frame's flight ahead: the stretch of its first frame is never tested.
  void OnFrame() override;
  void HandleHit(const engine::RayHit& hit);
  void SpawnDecal(const engine::RayHit& hit, const engine::AssetRef<engine::SceneObject>& effect);

 private:
  [[nodiscard]] const engine::AssetRef<engine::SceneObject>* SurfaceEffect(const engine::RayHit& hit) const;
  void HurtPlayer(engine::SceneObject& body);
};
