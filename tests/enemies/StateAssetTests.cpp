/*
 * Loads enemy state assets from fixture files, once for a graph that refers back to itself and
 * once for a row of broken files. The fixture registers the enemy types with the world before a
 * test loads anything. The good graph is checked by following its references, the broken ones by
 * the file, path and text carried by the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyRegistration.h"
#include "enemies/MeleeAttack.h"
#include "enemies/RemainInState.h"
#include "enemies/State.h"
#include "enemies/Transition.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "tests/support/TestWorld.h"

namespace enemy_test {
namespace {

class StateAssets : public ::testing::Test {
 protected:
  // The asset files name enemy types, so these are registered before the first load.
  StateAssets() { RegisterEnemies(test.world()); }

  engine::testing::TestWorld test{engine::testing::TestWorld::Fixture("enemies")};
};

TEST_F(StateAssets, AGraphThatLeadsBackToItsOwnStateLoadsAsOneSharedAsset) {
  const auto look = AssetsOf(test.world()).Load<BaseState>("data/Look.json");
  const auto* state = dynamic_cast<const State*>(look.get());
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->Transitions.size(), 1u);
  const Transition& again = *state->Transitions.front();
  // Comparing addresses shows that the loop ends in the very same object and not in a second copy
  // of the state.
  EXPECT_EQ(again.TrueState.Get(), look.get());
  EXPECT_NE(dynamic_cast<const RemainInState*>(again.FalseState.Get()), nullptr);
}

TEST_F(StateAssets, AMalformedAssetIsRefusedNamingTheFileThePathAndWhatWasExpected) {
  // The loader is part of each case because the files hold different asset types. A plain function
  // pointer is enough, as the lambdas below capture nothing.
  struct Bad {
    const char* file;
    const char* jsonPath;
    const char* message;
    void (*load)(engine::Assets&, const std::string&);
  };
  const auto state = [](engine::Assets& assets, const std::string& path) { (void)assets.Load<State>(path); };
  const auto transition = [](engine::Assets& assets, const std::string& path) {
    (void)assets.Load<Transition>(path);
  };
  const auto melee = [](engine::Assets& assets, const std::string& path) {
    (void)assets.Load<MeleeAttack>(path);
  };
  const Bad cases[] = {
      {"data/bad/state_misspelt_field.json", "/fields/Actions", "unknown field 'Actions' of State", state},
      {"data/bad/transition_to_tuning.json", "/fields/TrueState", "BaseState", transition},
      {"data/bad/state_missing_action.json", "/fields/Action/0", "data/NoSuchAction.json", state},
      {"data/bad/abstract_decision.json", "/fields/Decision", "Decision", transition},
      {"data/bad/unknown_attack_part.json", "/fields/AttackPart", "\"Elbow\"", melee},
      {"data/bad/radius_as_text.json", "/fields/AttackRadius", "found a string \"wide\"", melee},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.file);
    try {
      bad.load(AssetsOf(test.world()), bad.file);
      // Reached only if the load did not throw, which is a failure in itself; another kind of
      // exception is not caught here and fails the test too.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
      EXPECT_EQ(error.file(), bad.file);
      EXPECT_EQ(error.jsonPath(), bad.jsonPath);
      // Only a fragment of the message is compared, so its other wording may change freely.
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace enemy_test
