/*
 * Gives the content tests a small set of components and assets whose effects can be read back from
 * plain members. A Door and a Lamp refer to each other, so one document can hold references both
 * ways. Open raises the door's event, whose bindings call operations by name; Knock, Greet and
 * TurnOn leave their traces in knocks, greetings and lit.
 */
#pragma once

// Small reflected types that exercise every kind of field the content loader reads.

#include <array>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace content_test {

enum class DoorMode { Closed, Open, Locked };

struct Hinge {
  float angle = 0;
  // Stays at the y axis when content gives a hinge without an axis.
  engine::Vector3 axis{0, 1, 0};

  static void Reflect(engine::TypeBuilder<Hinge>& type);
};

class KeyData : public engine::DataAsset {
 public:
  int code = 0;
  std::string label;
  engine::AssetRef<KeyData> next;

  static void Reflect(engine::TypeBuilder<KeyData>& type);
};

class MasterKeyData : public KeyData {
 public:
  int opens = 0;

  static void Reflect(engine::TypeBuilder<MasterKeyData>& type);
};

class LockData : public engine::DataAsset {
 public:
  static void Reflect(engine::TypeBuilder<LockData>& type);
};

class Lamp;

// Carries one field of every kind, and operations of every argument kind.
class Door : public engine::Component {
 public:
  float speed = 1;
  int count = 0;
  bool locked = false;
  std::string label;
  engine::Vector3 offset{0};
  engine::Quaternion tilt{1, 0, 0, 0};
  engine::Color tint;
  engine::LayerMask mask;
  DoorMode mode = DoorMode::Closed;
  Hinge hinge;
  std::vector<Hinge> hinges;
  std::vector<float> weights;
  std::array<float, 2> limits{};
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Door> partner;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<Lamp> lamp;
  engine::AssetRef<KeyData> key;
  engine::EditorEvent onOpen;

  // Registered as a working field: content may not set it, and a Door copied by Instantiate starts
  // again at 0.
  int knocks = 0;
  std::vector<std::string> greetings;

  void Open() { onOpen.Raise(); }
  void Knock(int times) { knocks += times; }
  void Greet(std::string text) { greetings.push_back(std::move(text)); }

  static void Reflect(engine::TypeBuilder<Door>& type);
};

class Lamp : public engine::Component {
 public:
  engine::Ref<Door> door;
  int lit = 0;

  void TurnOn() { ++lit; }
  // Throws so that a test can see one failing call of an event leave the later ones running.
  void Burst() { throw std::runtime_error("the bulb burst"); }

  static void Reflect(engine::TypeBuilder<Lamp>& type);
};

// Logs its OnLoaded with what its reference sees, so tests can tell when (and whether) it ran.
class Probe : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> watch;

  void OnLoaded() override;

  static void Reflect(engine::TypeBuilder<Probe>& type);
};

void RegisterContentTestTypes(engine::TypeRegistry& types);

}  // namespace content_test

// These spellings are what content writes for a mode, and error texts list them in this order. A
// new DoorMode needs an entry and a larger array size here.
template <>
struct engine::EnumNames<content_test::DoorMode> {
  static constexpr std::array<std::pair<content_test::DoorMode, const char*>, 3> kValues{{
      {content_test::DoorMode::Closed, "Closed"},
      {content_test::DoorMode::Open, "Open"},
      {content_test::DoorMode::Locked, "Locked"},
  }};
};
