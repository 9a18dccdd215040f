/*
 * Binds the members of the test types to the names that scene and asset documents use, and enters
 * the types in a registry. Each Reflect describes one type through its builder;
 * RegisterContentTestTypes makes the six types known, which has to happen before a document naming
 * them is loaded. The strings are a contract with the fixtures and with the error texts the tests
 * expect.
 */
#include "tests/content/ContentTestTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace content_test {

void Hinge::Reflect(engine::TypeBuilder<Hinge>& type) {
  type.Name("Hinge").Field("angle", &Hinge::angle).Field("axis", &Hinge::axis);
}

void KeyData::Reflect(engine::TypeBuilder<KeyData>& type) {
  type.Name("KeyData")
      .Field("code", &KeyData::code)
      .Field("label", &KeyData::label)
      .Field("next", &KeyData::next);
}

// Inherits brings in code, label and next, so a master key asset can fill them beside its own
// opens.
void MasterKeyData::Reflect(engine::TypeBuilder<MasterKeyData>& type) {
  type.Name("MasterKeyData").Inherits<KeyData>().Field("opens", &MasterKeyData::opens);
}

// Has no fields; its name alone is what the case with a wrong asset type looks for.
void LockData::Reflect(engine::TypeBuilder<LockData>& type) {
  type.Name("LockData");
}

// Order matters to the tests: the list of known fields must start with speed, and knocks must stay
// the last field.
void Door::Reflect(engine::TypeBuilder<Door>& type) {
  type.Name("Door")
      .Field("speed", &Door::speed)
      .Field("count", &Door::count)
      .Field("locked", &Door::locked)
      .Field("label", &Door::label)
      .Field("offset", &Door::offset)
      .Field("tilt", &Door::tilt)
      .Field("tint", &Door::tint)
      .Field("mask", &Door::mask)
      .Field("mode", &Door::mode)
      .Field("hinge", &Door::hinge)
      .Field("hinges", &Door::hinges)
      .Field("weights", &Door::weights)
      .Field("limits", &Door::limits)
      .Field("target", &Door::target)
      .Field("partner", &Door::partner)
      .Field("anchor", &Door::anchor)
      .Field("lamp", &Door::lamp)
      .Field("key", &Door::key)
      .Field("onOpen", &Door::onOpen)
      .Working("knocks", &Door::knocks)
      .Operation("Open", &Door::Open)
      .Operation("Knock", &Door::Knock)
      .Operation("Greet", &Door::Greet);
}

void Lamp::Reflect(engine::TypeBuilder<Lamp>& type) {
  type.Name("Lamp")
      .Field("door", &Lamp::door)
      .Operation("TurnOn", &Lamp::TurnOn)
      .Operation("Burst", &Lamp::Burst);
}

void Probe::OnLoaded() {
  engine::Log::Info("OnLoaded " + sceneObject().name() + " sees " +
                    (watch ? watch->name() : std::string("nothing")));
}

void Probe::Reflect(engine::TypeBuilder<Probe>& type) {
  type.Name("Probe").Field("watch", &Probe::watch);
}

void RegisterContentTestTypes(engine::TypeRegistry& types) {
  types.Register<Door>().Register<Lamp>().Register<Probe>();
  types.Register<KeyData>().Register<MasterKeyData>().Register<LockData>();
}

}  // namespace content_test
