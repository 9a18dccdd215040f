/*
 * Checks how an EditorEvent calls its receivers and how operations are found by name. The tests
 * build objects in the fixture's scene, add bindings (target, operation name, argument) and code
 * listeners to an event, raise it, and then read what the calls left behind. The last test goes
 * the long way round: it loads the bindings from a document, so arguments pass from JSON to a
 * typed parameter. Failures inside a raise are read from the log, as they do not reach the caller.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "tests/content/ContentWorld.h"

namespace content_test {
namespace {

using engine::EditorEvent;
using engine::SceneObject;

class EditorEventTest : public ContentWorld {
 protected:
  Door& MakeDoor(const std::string& name) { return scene().CreateObject(name).AddComponent<Door>(); }
  Lamp& MakeLamp(const std::string& name) { return scene().CreateObject(name).AddComponent<Lamp>(); }
};

TEST_F(EditorEventTest, CallsBindingsInOrderThenCodeListeners) {
  Door& door = MakeDoor("Door");
  EditorEvent event;
  event.AddBinding({&door, "Greet", std::string("first")});
  event.AddBinding({&door, "Greet", std::string("second")});
  event.AddListener([&] { door.greetings.push_back("listener"); });
  event.AddListener(door.sceneObject(), [&] { door.greetings.push_back("owned listener"); });

  event.Raise();

  EXPECT_EQ(door.greetings, (std::vector<std::string>{"first", "second", "listener", "owned listener"}));
}

TEST_F(EditorEventTest, SkipsTargetsAndOwnersDestroyedSinceTheyWereAdded) {
  Lamp& kept = MakeLamp("Kept");
  Lamp& gone = MakeLamp("Gone");
  SceneObject& owner = scene().CreateObject("Owner");
  EditorEvent event;
  // The empty braces stand for no argument, which is what TurnOn takes.
  event.AddBinding({&gone, "TurnOn", {}});
  event.AddBinding({&kept, "TurnOn", {}});
  int ownedCalls = 0;
  int freeCalls = 0;
  event.AddListener(owner, [&] { ++ownedCalls; });
  event.AddListener([&] { ++freeCalls; });

  // Both are destroyed before the raise, so the event still holds entries whose target or owner is
  // gone. From here on gone and owner must not be used.
  world().DestroyNow(gone.sceneObject());
  world().DestroyNow(owner);
  event.Raise();

  EXPECT_EQ(kept.lit, 1);
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(freeCalls, 1);
  // A vanished target is passed over quietly; it does not count as a failed call.
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(EditorEventTest, ARaiseRunsTheListenersItStartedWithWhileTheyChangeTheList) {
  EditorEvent event;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference; the id is filled in below,
  // before the first raise.
  int second = 0;
  bool changed = false;
  event.AddListener([&] {
    calls.push_back("first");
    if (!changed) {
      changed = true;
      // The removal and the addition take effect from the next raise: this one still gives first,
      // second and the next gives first, third. The changed flag keeps a later raise from adding
      // another listener.
      event.RemoveListener(second);
      event.AddListener([&] { calls.push_back("third"); });
    }
  });
  second = event.AddListener([&] { calls.push_back("second"); });

  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(EditorEventTest, RemovingAllListenersKeepsTheBindingsOfContent) {
  Lamp& lamp = MakeLamp("Lamp");
  EditorEvent event;
  event.AddBinding({&lamp, "TurnOn", {}});
  event.AddListener([] {});
  event.RemoveAllListeners();
  event.Raise();
  // The count includes bindings, so 1 is the TurnOn binding that is left.
  EXPECT_EQ(event.listenerCount(), 1u);
  EXPECT_EQ(lamp.lit, 1);
}

TEST_F(EditorEventTest, AFailingCallIsLoggedAndTheOthersStillRun) {
  Lamp& lamp = MakeLamp("Lamp");
  EditorEvent event;
  event.AddBinding({&lamp, "Burst", {}});
  event.AddBinding({&lamp, "TurnOn", {}});
  event.AddListener([] { throw std::runtime_error("listener broke"); });
  event.AddListener([&] { ++lamp.lit; });

  event.Raise();

  // One from the TurnOn binding after Burst, one from the listener after the throwing one.
  EXPECT_EQ(lamp.lit, 2);
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 2);
  bool burstLogged = false;
  bool listenerLogged = false;
  for (const engine::LogLine& line : log().Lines()) {
    burstLogged = burstLogged || line.text.find("the bulb burst") != std::string::npos;
    listenerLogged = listenerLogged || line.text.find("listener broke") != std::string::npos;
  }
  EXPECT_TRUE(burstLogged);
  EXPECT_TRUE(listenerLogged);
}

TEST_F(EditorEventTest, InvokeOperationCallsOnlyRegisteredOperations) {
  Door& door = MakeDoor("Door");
  EXPECT_TRUE(engine::InvokeOperation(world(), door, "Knock", 2));
  EXPECT_EQ(door.knocks, 2);
  EXPECT_FALSE(engine::InvokeOperation(world(), door, "Slam"));
  // A transform has no operation Open, though the Door on the same object does: the lookup stays
  // with the component it is given.
  EXPECT_FALSE(engine::InvokeOperation(world(), door.transform(), "Open"));
  EXPECT_EQ(door.knocks, 2);
}

TEST_F(EditorEventTest, BoundArgumentsReachTheOperationAsTheTypeItTakes) {
  // Each method takes another kind of argument and stores it, so the test can compare what
  // arrived.
  struct Holder : engine::Component {
    Lamp* lamp = nullptr;
    engine::AssetRef<KeyData> key;
    float factor = 0;
    bool lit = false;
    void Take(Lamp* taken) { lamp = taken; }
    void Light(bool on) { lit = on; }
    void Use(engine::AssetRef<KeyData> used) { key = std::move(used); }
    void Scale(float by) { factor = by; }
    static void Reflect(engine::TypeBuilder<Holder>& type) {
      type.Name("Holder")
          .Operation("Take", &Holder::Take)
          .Operation("Use", &Holder::Use)
          .Operation("Scale", &Holder::Scale)
          .Operation("Light", &Holder::Light);
    }
  };
  struct Caller : engine::Component {
    EditorEvent onCall;
    static void Reflect(engine::TypeBuilder<Caller>& type) {
      type.Name("Caller").Field("onCall", &Caller::onCall);
    }
  };
  TypesOf(world()).Register<Holder>().Register<Caller>();
  // The lamp object carries a Probe before its Lamp, so Take gets the right pointer only if the id
  // is resolved by the parameter's type. Scale is given the whole number 2 for a float.
  const std::vector<SceneObject*> roots = LoadDocument(engine::Json::parse(R"({"objects": [
    {"id": "holder", "components": [{"type": "Holder"}]},
    {"id": "lamp", "components": [{"type": "Probe"}, {"type": "Lamp"}]},
    {"components": [{"type": "Caller", "fields": {"onCall": [
      {"target": "holder", "operation": "Take", "argument": "lamp"},
      {"target": "holder", "operation": "Use", "argument": "data/MasterKey.json"},
      {"target": "holder", "operation": "Scale", "argument": 2},
      {"target": "holder", "operation": "Light", "argument": true}]}}]}
  ]})"));
  roots[2]->GetComponent<Caller>()->onCall.Raise();

  const Holder& holder = *roots[0]->GetComponent<Holder>();
  EXPECT_EQ(holder.lamp, roots[1]->GetComponent<Lamp>());
  ASSERT_TRUE(holder.key);
  EXPECT_EQ(holder.key.path(), "data/MasterKey.json");
  EXPECT_EQ(holder.key->code, 1);
  EXPECT_FLOAT_EQ(holder.factor, 2);
  EXPECT_TRUE(holder.lit);

  // An id whose object has nothing of the type the operation takes is dangling.
  const engine::ContentError error = LoadError([&] {
    LoadDocument(engine::Json::parse(R"({"objects": [
      {"id": "holder", "components": [{"type": "Holder"}]},
      {"components": [{"type": "Caller", "fields": {"onCall": [
        {"target": "holder", "operation": "Take", "argument": "holder"}]}}]}]})"));
  });
  // The Caller sits in the second object and its first binding is the one refused, hence the
  // indexes 1 and 0.
  EXPECT_EQ(error.jsonPath(), "/objects/1/components/0/fields/onCall/0/argument");

  // A bool operation takes true or false, nothing else.
  const engine::ContentError notABool = LoadError([&] {
    LoadDocument(engine::Json::parse(R"({"objects": [
      {"id": "holder", "components": [{"type": "Holder"}]},
      {"components": [{"type": "Caller", "fields": {"onCall": [
        {"target": "holder", "operation": "Light", "argument": 1}]}}]}]})"));
  });
  EXPECT_EQ(notABool.jsonPath(), "/objects/1/components/0/fields/onCall/0/argument");
}

}  // namespace
}  // namespace content_test
