// A system's list of announced components keeps the order they were announced in through removals,
// announcements again and components destroyed without a word, also once it has closed up its gaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/World.h"
#include "tests/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

std::vector<std::string> Labels(const ComponentList<Recorder>& list) {
  std::vector<std::string> labels;
  for (const Recorder* recorder : list.Live()) {
    labels.push_back(recorder->label);
  }
  return labels;
}

TEST(ComponentLists, KeepTheOrderOfAnnouncingThroughRemovalsAndDestructions) {
  Journal journal;  // outlives the world, which reports OnDisabled and OnDestroyed as it ends
  TestWorld test;
  std::vector<Recorder*> recorders;
  ComponentList<Recorder> list;
  for (int i = 0; i < 40; ++i) {
    recorders.push_back(&AddRecorder(test.Create("o"), journal, std::to_string(i)));
    list.Add(*recorders.back());
  }
  test.Step();
  for (int i = 0; i < 40; i += 2) {
    list.Remove(*recorders[static_cast<std::size_t>(i)]);  // enough to close up the gaps
  }
  list.Add(*recorders[3]);     // announced again: last now
  list.Remove(*recorders[0]);  // not in the list any more
  test.world().DestroyNow(*recorders[5]);
  list.Add(*recorders[10]);
  list.Remove(*recorders[7]);
  std::vector<std::string> expected;
  for (int i = 9; i < 40; i += 2) {
    expected.push_back(std::to_string(i));
  }
  expected.insert(expected.begin(), "1");
  expected.push_back("3");
  expected.push_back("10");
  EXPECT_EQ(Labels(list), expected);
  EXPECT_EQ(list.First(), recorders[1]);
}

}  // namespace
}  // namespace engine::testing
