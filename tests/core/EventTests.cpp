/*
 * Checks who is called when an event is raised while its listeners come and go. Listener joins
 * scoreChanged when it is enabled and leaves it when disabled, so creating or deactivating its
 * object is enough to change the list. That event is shared by the whole process, hence the
 * clearing before use; the other tests build an event of their own.
 */
#include <gtest/gtest.h>

#include "engine/content/EditorEvent.h"
#include "engine/core/StaticEvent.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

StaticEvent<int> scoreChanged;

class Listener : public Component {
 public:
  std::vector<int> heard;
  Listener* removeOnHear = nullptr;

  void OnEnabled() override { scoreChanged.Add(this, &Listener::Hear); }
  void OnDisabled() override { scoreChanged.Remove(this, &Listener::Hear); }
  void Hear(int value) {
    // Recorded before the removal, so the value is kept even if the listener were to remove
    // itself.
    heard.push_back(value);
    if (removeOnHear) {
      scoreChanged.Remove(removeOnHear, &Listener::Hear);
    }
  }
};

TEST(StaticEvents, RaiseIteratesASnapshotAndListenersRemoveThemselvesByIdentity) {
  scoreChanged.Clear();
  TestWorld test;
  Listener& first = test.Create("first").AddComponent<Listener>();
  Listener& second = test.Create("second").AddComponent<Listener>();
  first.removeOnHear = &second;

  scoreChanged.Raise(5);
  EXPECT_EQ(first.heard, std::vector<int>{5});
  EXPECT_EQ(second.heard, std::vector<int>{5}) << "removed during the raise, but the raise used a snapshot";
  scoreChanged.Raise(6);
  // The removal counts from the next raise on: 6 reached only the first listener, which asked
  // again to remove one already gone.
  EXPECT_EQ(second.heard.size(), 1u);

  first.sceneObject().SetActive(false);
  scoreChanged.Raise(7);
  EXPECT_EQ(first.heard.size(), 2u);
  EXPECT_EQ(scoreChanged.listenerCount(), 0u);
  scoreChanged.Raise(8);  // nobody listens: nothing happens
}

TEST(StaticEvents, SkipListenersWhoseObjectWasDestroyedWithoutRemovingThemselves) {
  struct Careless : Component {
    int heard = 0;
    void Hear(int) { ++heard; }
  };
  StaticEvent<int> event;
  TestWorld test;
  Careless& careless = test.Create("careless").AddComponent<Careless>();
  event.Add(&careless, &Careless::Hear);
  test.world().Destroy(careless.sceneObject());
  test.Step();
  event.Raise(1);  // must not touch the destroyed component
  // A destroyed listener is skipped, not dropped, so its entry still counts.
  EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(EditorEvents, CallListenersInOrderAndSkipThoseWhoseOwnerWasDestroyed) {
  TestWorld test;
  SceneObject& kept = test.Create("kept");
  SceneObject& doomed = test.Create("doomed");
  std::vector<std::string> calls;
  EditorEvent onDead;
  onDead.AddListener(kept, [&] { calls.push_back("kept"); });
  onDead.AddListener(doomed, [&] { calls.push_back("doomed"); });
  const int removed = onDead.AddListener([&] { calls.push_back("removed"); });
  onDead.AddListener([&] { calls.push_back("free"); });
  // Lambdas cannot be compared, so removal goes by the number AddListener returned.
  onDead.RemoveListener(removed);

  test.world().Destroy(doomed);
  test.Step();
  onDead.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept", "free"}));
  EditorEvent empty;
  empty.Raise();
}

}  // namespace
}  // namespace engine::testing
