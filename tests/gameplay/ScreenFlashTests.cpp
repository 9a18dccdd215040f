/*
 * Checks the timing and opacity of the hurt and heal overlays by calling ShowDamageEffect and
 * stepping the world a frame at a time. A call starts a delay followed by a rising alpha, and a
 * call during a running flash neither restarts nor extends it. Time comes from the world's scaled
 * clock, so a pause freezes the flash. End times are compared within two frames, since a flash can
 * end only on a frame boundary.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "gameplay/HealUI.h"
#include "gameplay/HurtUI.h"
#include "tests/gameplay/GameplayYard.h"

namespace gameplay_test {
namespace {

// A hurt overlay with the defaults (0.1 s delay, 0.5 s flash), stepped at the test's frame time.
class ScreenFlashAt : public ::testing::TestWithParam<float> {
 protected:
  // The yard is declared before the overlay reference, so it exists when the initializer list
  // builds the overlay inside it.
  ScreenFlashAt() : yard(GetParam()), hurt(yard.Overlay<HurtUI>("Hurt")) { yard.Step(); }

  [[nodiscard]] float dt() const { return GetParam(); }

  GameplayYard yard;
  HurtUI& hurt;
};

TEST_P(ScreenFlashAt, TwoHitsAFifthOfASecondApartGiveOneFlashEndingAboutSixTenthsAfterTheFirst) {
  hurt.ShowDamageEffect();
  yard.StepSeconds(0.2f);
  ASSERT_TRUE(hurt.fading());
  hurt.ShowDamageEffect();
  // A restart at the second hit would end near 0.2 + 0.6 = 0.8 s, well outside the tolerance
  // around 0.6 s.
  const float rest = yard.StepUntil([&] { return !hurt.fading(); }, 2);
  EXPECT_NEAR(0.2f + rest, 0.6f, 2 * dt());
  EXPECT_FLOAT_EQ(hurt.alpha(), 0);
}

TEST_P(ScreenFlashAt, EveryCallIsAnnouncedAlsoOneThatFindsAFlashRunning) {
  int shown = 0;
  hurt.onShow.AddListener([&] { ++shown; });
  hurt.ShowDamageEffect();
  yard.StepSeconds(0.2f);
  hurt.ShowDamageEffect();
  EXPECT_EQ(shown, 2);
}

TEST_P(ScreenFlashAt, TheOverlayWaitsThenGrowsFromNothingToJustBelowFullAndVanishes) {
  hurt.ShowDamageEffect();
  std::vector<float> alphas;
  while (hurt.fading()) {
    yard.Step();
    alphas.push_back(hurt.alpha());
  }
  ASSERT_GE(alphas.size(), 3u);
  const auto last = alphas.end() - 2;  // the final frame before the end, which sets 0
  EXPECT_FLOAT_EQ(alphas.back(), 0);
  EXPECT_LT(*last, 1);
  // Alpha rises by dt / 0.5 per frame, so the last visible frame lies within two such steps of
  // full: above about 0.867 at 1/30 s.
  EXPECT_GT(*last, 1 - 2 * dt() / 0.5f);
  for (auto alpha = alphas.begin(); alpha + 1 < last; ++alpha) {
    EXPECT_LE(*alpha, *(alpha + 1));
  }
  // Nothing shows during the delay: the first frames all read 0.
  EXPECT_FLOAT_EQ(alphas.front(), 0);
}

TEST_P(ScreenFlashAt, APauseHoldsTheFlashWhereItIsUntilPlayResumes) {
  hurt.ShowDamageEffect();
  // This is 0.25 s into the 0.5 s rise, so alpha is near 0.5 and a pause that reset or finished
  // the flash would show.
  yard.StepSeconds(0.35f);
  ASSERT_GT(hurt.alpha(), 0);
  yard.world().clock().SetTimeScale(0);
  // The paused frame still shows the time the last running frame used up; from then on it holds.
  yard.Step();
  const float held = hurt.alpha();
  yard.StepSeconds(2);
  EXPECT_FLOAT_EQ(hurt.alpha(), held);
  EXPECT_TRUE(hurt.fading());
  yard.world().clock().SetTimeScale(1);
  const float rest = yard.StepUntil([&] { return !hurt.fading(); }, 2);
  EXPECT_NEAR(0.35f + rest, 0.6f, 2 * dt());
}

TEST_P(ScreenFlashAt, HurtAndHealFlashAtTheSameTimeEachOnItsOwnClock) {
  HealUI& heal = yard.Overlay<HealUI>("Heal");
  yard.Step();
  hurt.ShowDamageEffect();
  yard.StepSeconds(0.2f);
  heal.ShowDamageEffect();
  yard.StepSeconds(0.2f);
  // The hurt flash is at about (0.4 - 0.1) / 0.5 = 0.6, while the heal flash, started 0.2 s later,
  // is at about 0.2.
  EXPECT_GT(hurt.alpha(), heal.alpha());
  EXPECT_GT(heal.alpha(), 0);
  const float hurtEnds = yard.StepUntil([&] { return !hurt.fading(); }, 2);
  EXPECT_TRUE(heal.fading());
  const float healEnds = yard.StepUntil([&] { return !heal.fading(); }, 2);
  EXPECT_NEAR(0.4f + hurtEnds, 0.6f, 2 * dt());
  EXPECT_NEAR(0.4f + hurtEnds + healEnds, 0.8f, 2 * dt());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ScreenFlashAt, ::testing::ValuesIn(kFrameTimes));

TEST(ScreenFlash, AnImageWithoutACanvasGroupCannotFlashAndItsCallersGoOn) {
  GameplayYard yard;
  HurtUI& hurt = yard.Overlay<HurtUI>("Hurt");
  // The group is gone before the overlay's first stepped frame here, so the later call has nothing
  // to fade.
  yard.world().DestroyNow(*hurt.sceneObject().GetComponent<engine::CanvasGroup>());
  yard.Step();
  hurt.ShowDamageEffect();
  yard.StepSeconds(1);
  EXPECT_FALSE(hurt.fading());
  EXPECT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace gameplay_test
