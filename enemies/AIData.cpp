/*
 * Registers the tuning values of an enemy kind by name, pairing each string with the member of the
 * same spelling. A member added to the class stays unregistered until it gets a line here.
 */
#include "enemies/AIData.h"

#include "engine/content/TypeRegistry.h"

void AIData::Reflect(engine::TypeBuilder<AIData>& type) {
  type.Name("AIData")
      .Field("StartAnimTime", &AIData::StartAnimTime)
      .Field("StopAnimTime", &AIData::StopAnimTime)
      .Field("Damage", &AIData::Damage)
      .Field("Attacks", &AIData::Attacks)
      .Field("Health", &AIData::Health)
      .Field("Angle", &AIData::Angle)
      .Field("Radius", &AIData::Radius)
      .Field("StopDistance", &AIData::StopDistance)
      .Field("WonderRange", &AIData::WonderRange)
      .Field("TargetLayer", &AIData::TargetLayer)
      .Field("ObstructionMask", &AIData::ObstructionMask)
      .Field("Speed", &AIData::Speed);
}
