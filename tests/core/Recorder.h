/*
 * Turns component lifecycle calls and system frame hooks into lines of text, so a test can compare
 * the order in which they arrived. Components and the system append to a journal that the test
 * owns and they reach through a raw pointer. The journal must therefore outlive the world, whose
 * components still report as it ends.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"

namespace engine::testing {

// Shared by the components and systems of one test: the order in which callbacks arrived.
using Journal = std::vector<std::string>;

// Writes "<label>.<step>" for every lifecycle call it receives.
class Recorder : public Component {
 public:
  Recorder() = default;
  Recorder(Journal& target, std::string name) : journal(&target), label(std::move(name)) {}

  // Stays null after default construction, and the recorder then writes nothing. Reflect lists
  // only the label.
  Journal* journal = nullptr;
  std::string label;

  void OnLoaded() override { Write("OnLoaded"); }
  void OnEnabled() override { Write("OnEnabled"); }
  void OnDisabled() override { Write("OnDisabled"); }
  void OnBegin() override { Write("OnBegin"); }
  void OnPhysicsStep() override { Write("OnPhysicsStep"); }
  void OnFrame() override { Write("OnFrame"); }
  void OnLateFrame() override { Write("OnLateFrame"); }
  void OnDestroyed() override { Write("OnDestroyed"); }

  static void Reflect(TypeBuilder<Recorder>& type) { type.Name("Recorder").Field("label", &Recorder::label); }

 private:
  // A recorder labelled "r3" writes "r3.OnFrame" for its frame step, so tests can pick out one
  // step by its suffix.
  void Write(const char* step) {
    if (journal) {
      journal->push_back(label + "." + step);
    }
  }
};

// Writes "system.<hook>" for every frame hook.
class RecordingSystem : public WorldSystem {
 public:
  explicit RecordingSystem(World&) {}
  // The constructor leaves this null, so a test has to set it before the first hook it wants
  // recorded.
  Journal* journal = nullptr;

  void PollInput() override { Write("PollInput"); }
  void PhysicsStep(float) override { Write("PhysicsStep"); }
  void Animate(float) override { Write("Animate"); }
  void AfterOnLateFrame() override { Write("AfterOnLateFrame"); }
  void Render() override { Write("Render"); }
  void EndFrame() override { Write("EndFrame"); }

 private:
  void Write(const char* hook) {
    if (journal) {
      journal->push_back(std::string("system.") + hook);
    }
  }
};

inline Recorder& AddRecorder(SceneObject& object, Journal& journal, std::string label) {
  return object.AddComponent<Recorder>(journal, std::move(label));
}

}  // namespace engine::testing
