/*
 * Runs the start countdown and the level time limit on simulated game time and checks what they
 * display and which events they raise. The fixtures register listeners that record event times or
 * names, so order and repetition can be compared as plain vectors. The time limit waits for
 * StartCountdown, keeps its remaining time when stopped, and raises TimeLose before the
 * player-dead signal when it runs out. That signal is static and outlives the worlds, so listeners
 * are registered with an owner whose destruction silences them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "gameplay/CountDownController.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/SignalManager.h"
#include "tests/gameplay/GameplayYard.h"

namespace gameplay_test {
namespace {

class CountdownAt : public ::testing::TestWithParam<float> {
 protected:
  CountdownAt() : yard(GetParam()) {
    engine::SceneObject& object = yard.test.Create("Countdown");
    countdown = &object.AddComponent<CountDownController>();
    display = &yard.test.Create("Countdown Text").AddComponent<engine::Text>();
    countdown->countdownDisplay = display;
    // Stores the clock time of each raise, so one vector shows both how often GO fired and when.
    countdown->GO.AddListener(*countdown, [this] { goAt.push_back(yard.world().clock().time()); });
  }

  // The display's text at each whole second of game time, sampled just after it.
  std::vector<std::string> TextsEachSecond(int seconds) {
    std::vector<std::string> texts;
    yard.Step();
    texts.push_back(display->text());
    for (int second = 1; second <= seconds; ++second) {
      // The half-frame margin keeps rounding in the summed frame times from ending the wait a
      // frame early or late. At 1/30 s, the first sample waits for about 1.017 s.
      while (yard.world().clock().time() < second + 0.5 * GetParam()) {
        yard.Step();
      }
      texts.push_back(display->sceneObject().activeFlag() ? display->text() : "(hidden)");
    }
    return texts;
  }

  GameplayYard yard;
  CountDownController* countdown = nullptr;
  engine::Text* display = nullptr;
  std::vector<double> goAt;
};

TEST_P(CountdownAt, ThreeCountsThreeTwoOneThenBeginAndRaisesGoFourSecondsInThenHides) {
  countdown->countdownTime = 3;
  EXPECT_EQ(TextsEachSecond(4), (std::vector<std::string>{"3", "2", "1", "BEGIN", "(hidden)"}));
  ASSERT_EQ(goAt.size(), 1u);
  // Three numbers and BEGIN last one second each. The count starts on the first frame, whose own
  // length is already on the clock, hence the added frame time.
  EXPECT_NEAR(goAt.front(), 4 + GetParam(), 1.5 * GetParam());
}

TEST_P(CountdownAt, ZeroShowsBeginAtOnceAndRaisesGoAfterOneSecond) {
  countdown->countdownTime = 0;
  EXPECT_EQ(TextsEachSecond(2), (std::vector<std::string>{"BEGIN", "(hidden)", "(hidden)"}));
  ASSERT_EQ(goAt.size(), 1u);
  EXPECT_NEAR(goAt.front(), 1 + GetParam(), 1.5 * GetParam());
}

TEST_P(CountdownAt, StandsStillWhileTheGameIsPaused) {
  countdown->countdownTime = 2;
  yard.Step();
  yard.world().clock().SetTimeScale(0);
  yard.StepSeconds(5);
  // The first frame ran before the pause, so the starting number is already on display, and five
  // seconds of paused frames must not move it.
  EXPECT_EQ(display->text(), "2");
  EXPECT_TRUE(goAt.empty());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CountdownAt, ::testing::ValuesIn(kFrameTimes));

// A time limit whose text, TimeLose and the player-dead signal are all written down in order.
class TimeLimitAt : public ::testing::TestWithParam<float> {
 protected:
  TimeLimitAt() : yard(GetParam()) {
    engine::SceneObject& object = yard.test.Create("Time Limit");
    timer = &object.AddComponent<CountdownTimer>();
    text = &yard.test.Create("Time Text").AddComponent<engine::Text>();
    timer->countdownText = text;
    timer->TimeLose.AddListener(*timer, [this] { journal.push_back("TimeLose"); });
    // The timer is the owner here, so this listener, which captures the fixture, falls silent once
    // the fixture's world is gone.
    SignalManager::PlayerDeadSignal.AddListener(*timer, [this] { journal.push_back("PlayerDeadSignal"); });
    yard.Step();
  }

  GameplayYard yard;
  CountdownTimer* timer = nullptr;
  engine::Text* text = nullptr;
  std::vector<std::string> journal;
};

TEST_P(TimeLimitAt, NothingStartsItByItselfAndTheWholeLimitShowsWhileItWaits) {
  yard.StepSeconds(3);
  EXPECT_FLOAT_EQ(timer->remaining(), 300);
  EXPECT_EQ(text->text(), "05:00");
}

TEST_P(TimeLimitAt, FiveMinutesRead0459AfterTheFirstFrameAnd0000AtTheEndNeverBelow) {
  timer->StartCountdown();
  yard.Step();
  // One frame of 1/30 s leaves about 299.97 s, and the unfinished second is dropped: 4 minutes and
  // 59 seconds.
  EXPECT_EQ(text->text(), "04:59");
  while (timer->counting()) {
    yard.Step();
    // Checked on every frame, because a negative remainder could appear for a single frame and be
    // gone by the end.
    ASSERT_EQ(text->text().size(), 5u) << text->text();
    ASSERT_EQ(text->text().find('-'), std::string::npos) << text->text();
  }
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_EQ(journal, (std::vector<std::string>{"TimeLose", "PlayerDeadSignal"}));
  EXPECT_EQ(yard.log().Count("Countdown Finished"), 1);
  // Thousands of float subtractions from 300 drift by a few hundredths of a second.
  EXPECT_NEAR(yard.world().clock().time(), 300, 0.1);
  // A further second shows that a finished timer does not raise its events again on its own.
  yard.StepSeconds(1);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_P(TimeLimitAt, StoppingKeepsTheTimeLeftAndStartingResumesFromIt) {
  timer->StartCountdown();
  yard.StepSeconds(10);
  timer->StopCountdown();
  const float left = timer->remaining();
  yard.StepSeconds(5);
  EXPECT_FLOAT_EQ(timer->remaining(), left);
  EXPECT_EQ(text->text(), "04:50");
  timer->StartCountdown();
  yard.Step();
  // One frame after resuming, just that frame's time is missing, so the five stopped seconds were
  // not charged afterwards.
  EXPECT_NEAR(timer->remaining(), left - GetParam(), 1e-4f);
}

TEST_P(TimeLimitAt, ARunOutTimerStartedAgainFinishesAgainOnTheNextFrame) {
  timer->StartCountdown();
  // The bound of 400 s lies above the 300 s limit, so the timer runs out before the wait gives up.
  yard.StepUntil([&] { return !timer->counting(); }, 400);
  timer->StartCountdown();
  yard.Step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"TimeLose", "PlayerDeadSignal", "TimeLose", "PlayerDeadSignal"}));
  EXPECT_EQ(yard.log().Count("Countdown Finished"), 2);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, TimeLimitAt, ::testing::ValuesIn(kFrameTimes));

TEST(PlayerDeadSignal, SkipsListenersWhoseObjectsAreGoneAndOutlivesTheirWorld) {
  // Declared outside the inner scope because the listeners capture it by reference and one of them
  // stays registered after its world ends.
  std::vector<std::string> heard;
  {
    GameplayYard earlier;
    engine::SceneObject& enemy = earlier.test.Create("Earlier Enemy");
    SignalManager::PlayerDeadSignal.AddListener(enemy, [&] { heard.push_back("earlier"); });
  }
  GameplayYard yard;
  engine::SceneObject& gone = yard.test.Create("Gone Enemy");
  engine::SceneObject& stays = yard.test.Create("Enemy");
  SignalManager::PlayerDeadSignal.AddListener(gone, [&] { heard.push_back("gone"); });
  SignalManager::PlayerDeadSignal.AddListener(stays, [&] { heard.push_back("stays"); });
  yard.world().Destroy(gone);
  // Destroy is followed by a frame so that the removal has taken effect before the signal is
  // raised.
  yard.Step();
  SignalManager::PlayerDeadSignal.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"stays"}));
}

}  // namespace
}  // namespace gameplay_test
