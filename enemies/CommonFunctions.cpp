/*
 * Stateless helpers that work on the objects passed in. Damage is routed upward from the struck
 * object, so a hit on a limb's collider can reach the component on the body's root. The audio
 * helpers accept a null source and share its clip and loop fields, so each call may change what an
 * earlier one set.
 */
#include "enemies/CommonFunctions.h"

#include <cmath>
#include <cstdint>

#include "enemies/IDamageable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace Varnhold {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// Sorts a whole-degree bearing into four sectors. The limits leave no gap because the input is an
// integer: 45 gives 0, 46 and 134 give 90, 135 gives 180. -135 also falls through to 180, so
// behind has a single value.
int NormalizedBearing(int degrees) {
  if (degrees >= -45 && degrees <= 45) {
    return 0;
  }
  if (degrees >= 46 && degrees <= 134) {
    return 90;
  }
  if (degrees >= -134 && degrees <= -46) {
    return -90;
  }
  return 180;
}

}  // namespace

void CommonFunctions::ApplyDamage(const engine::SceneObject& object, float damage,
                                  const engine::Vector3& damagePoint) {
  if (IDamageable* damageable = object.GetComponentInParent<IDamageable>()) {
    damageable->ApplyDamage(damage, damagePoint);
  }
}

void CommonFunctions::PlayOneShotAudioClip(engine::AudioSource* source,
                                           const engine::AssetRef<engine::AudioClip>& clip) {
  if (source == nullptr) {
    return;
  }
  source->clip = {};
  source->loop = false;
  if (clip) {
    source->PlayOneShot(clip);
  }
}

void CommonFunctions::PlayLoopAudioClip(engine::AudioSource* source,
                                        const engine::AssetRef<engine::AudioClip>& clip) {
  if (source == nullptr) {
    return;
  }
  source->loop = true;
  // Without a clip the source keeps its present clip and is not restarted, though its loop flag is
  // already on.
  if (clip) {
    source->clip = clip;
    source->Play();
  }
}

void CommonFunctions::StopAudioClip(engine::AudioSource* source) {
  if (source == nullptr) {
    return;
  }
  source->Stop();
  source->clip = {};
}

float CommonFunctions::GetHitAngle(const engine::SceneObject& object, const engine::Vector3& point,
                                   bool normalized) {
  const engine::Vector3 local = object.transform().InverseTransformPoint(point);
  // Passing x before z measures the angle from the forward axis: a local point (1, 0, 0) gives 90
  // and (0, 0, 1) gives 0. The cast drops the fraction, so 45.9 becomes 45 and still normalizes to
  // 0.
  const int degrees = static_cast<int>(std::atan2(local.x, local.z) * kDegreesPerRadian);
  return static_cast<float>(normalized ? NormalizedBearing(degrees) : degrees);
}

bool CommonFunctions::IsInLayerMask(const engine::SceneObject& object, engine::LayerMask mask) {
  const std::uint32_t bit = mask.bits & (1u << static_cast<unsigned>(object.layer()));
  // Layer 30 gives 1073741824 and passes; bit 31 alone is the most negative signed value and
  // fails.
  return static_cast<std::int32_t>(bit) > 0;
}

engine::SceneObject* CommonFunctions::GetActiveChildTransform(const engine::SceneObject& object) {
  for (engine::Transform* child : object.transform().children()) {
    if (child->sceneObject().activeFlag()) {
      return &child->sceneObject();
    }
  }
  return nullptr;
}

void CommonFunctions::LookAtTargetWithoutChaningY(engine::SceneObject& object,
                                                  const engine::Vector3& position) {
  engine::Transform& transform = object.transform();
  transform.LookAt(engine::Vector3(position.x, transform.position().y, position.z));
}

}  // namespace Varnhold
