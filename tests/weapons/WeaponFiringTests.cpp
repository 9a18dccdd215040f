/*
 * Fires rifles in a simulated shooting range and checks when a shot happens and what it sets off:
 * ammunition, sound, flash, ejected case, recoil and the shooting flag. Tests of timing hold a
 * TriggerFinger and step the world, while the others call Fire directly. Time moves only when the
 * range is stepped, so a test must step before it can expect a cooldown, a flag or an ejected case
 * to run out. Several tests repeat over kFrameTimes to show that the rules hold at different frame
 * durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/weapons/WeaponRange.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHWeapon;
using Varnhold::ThirdPersonController::VHWeaponData;

// The rifle at (0, 1, 0) fires along +z; its muzzle is at (0, 1.05, 0.6).
const engine::Vector3 kAhead(0, 1.05f, 20);

// Compares clip pointers, so a playback of another clip on the same source is not counted. It sees
// only what the source lists at that moment: the magazine test below expects 0 half a second after
// two shots.
int FiredSounds(const VHWeapon& weapon) {
  int count = 0;
  for (const engine::AudioPlayback& playback : weapon._audioSource->oneShots()) {
    count += playback.clip.get() == weapon.Data->FireSound.Get() ? 1 : 0;
  }
  return count;
}

// The frames (counted from 0) in which the magazine went down while the trigger was held.
std::vector<int> ShotFrames(WeaponRange& range, VHWeapon& weapon, float seconds) {
  // The finger exists for one step with the trigger released, so frame 0 is the first step with it
  // held.
  TriggerFinger& finger = range.Finger(weapon, kAhead);
  range.Step();
  finger.held = true;
  std::vector<int> frames;
  // Rounded, not truncated: 2 divided by a float 1/30 may land just under 60, and truncating would
  // lose the last frame.
  const int count = static_cast<int>(std::lround(seconds / range.frameTime()));
  for (int frame = 0; frame < count; ++frame) {
    const int before = weapon.CurrentAmmo();
    range.Step();
    // A frame is listed once however many rounds it spent, so the result counts frames with a
    // shot.
    if (weapon.CurrentAmmo() < before) {
      frames.push_back(frame);
    }
  }
  return frames;
}

// A quarter of a second is 7.5 frames at this rate, so the eighth frame after a shot is the first
// one past the interval. In the 60 frames of two seconds that gives shots at 0 to 56; the next
// would be frame 64.
TEST(FireRate, AQuarterSecondAtThirtyFramesASecondFiresEveryEighthFrame) {
  WeaponRange range(1.0f / 30.0f);
  // Large enough that the magazine cannot run dry and hide a missing shot.
  VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) { data.MagSize = 100; });
  const std::vector<int> frames = ShotFrames(range, rifle, 2);
  EXPECT_EQ(frames, (std::vector<int>{0, 8, 16, 24, 32, 40, 48, 56}));
}

TEST(FireRate, EachShotComesInTheFirstFrameStrictlyPastTheIntervalCountedFromTheShotsFrame) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    WeaponRange range(frameTime);
    VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) { data.MagSize = 100; });
    TriggerFinger& finger = range.Finger(rifle, kAhead);
    range.Step();
    finger.held = true;
    // Negative means that no shot has been seen yet, which makes the first held frame due.
    double lastShot = -1;
    int shots = 0;
    for (int frame = 0; frame < 60; ++frame) {
      const int before = rifle.CurrentAmmo();
      range.Step();
      const double now = range.world().clock().time();
      // Strictly greater: a frame that lands exactly on the end of the interval must not fire. The
      // next interval counts from the frame that fired, not from the moment the shot became
      // possible, so lateness adds up.
      const bool due = lastShot < 0 || now > lastShot + 0.25f;
      EXPECT_EQ(rifle.CurrentAmmo() < before, due) << "frame " << frame << " at " << now;
      if (rifle.CurrentAmmo() < before) {
        EXPECT_DOUBLE_EQ(rifle._nextFire, now + 0.25f);
        lastShot = now;
        ++shots;
      }
    }
    // Keeps the loop from passing on too few intervals to mean anything.
    EXPECT_GE(shots, 4);
  }
}

// With no interval the clock only has to move past the last shot, which it does in each frame, so
// the shots must equal the number of frames held.
TEST(FireRate, ZeroFiresInEveryFrameTheTriggerIsHeld) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    WeaponRange range(frameTime);
    VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) {
      data.MagSize = 100;
      data.FireRate = 0;
    });
    EXPECT_EQ(ShotFrames(range, rifle, 0.5f).size(), static_cast<std::size_t>(std::lround(0.5f / frameTime)));
  }
}

TEST(Magazine, TheLastCartridgeFiresAndLaterPullsDoNothingAtAll) {
  WeaponRange range(1.0f / 30.0f);
  VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) {
    data.MagSize = 2;
    data.FireRate = 0;
  });
  range.Step();
  EXPECT_EQ(rifle.CurrentAmmo(), 2);
  rifle.Fire(kAhead, range.Mask({"Default"}));
  // The clock has to move between the two calls: even at a FireRate of 0 the next shot needs a
  // time strictly later than the last.
  range.Step();
  rifle.Fire(kAhead, range.Mask({"Default"}));
  EXPECT_EQ(rifle.CurrentAmmo(), 0);
  EXPECT_EQ(range.Named("Shell").size(), 2u);
  // Lets the flash and the sounds of the two real shots end, so that whatever is seen afterwards
  // would come from the empty pulls. The two cases are still lying there, hence the same count of
  // 2 before and after.
  range.StepSeconds(0.5f);
  ASSERT_FALSE(rifle._muzzelFlash->isPlaying());

  for (int pull = 0; pull < 3; ++pull) {
    rifle.Fire(kAhead, range.Mask({"Default"}));
    range.Step();
  }
  EXPECT_EQ(rifle.CurrentAmmo(), 0);
  EXPECT_EQ(FiredSounds(rifle), 0);
  EXPECT_EQ(range.Named("Shell").size(), 2u);
  EXPECT_FALSE(rifle._muzzelFlash->isPlaying());
  EXPECT_FALSE(rifle.isShooting);
}

// The magazine starts at 0, and adding 250 gives 250 although MagSize is 0, so the added amount is
// not cut down to the magazine's size.
TEST(Magazine, AnEmptyMagazineSizeNeverFiresAndAddAmmoHasNoCeiling) {
  WeaponRange range;
  VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) { data.MagSize = 0; });
  range.Step();
  rifle.Fire(kAhead, range.Mask({"Default"}));
  EXPECT_EQ(range.Named("Shell").size(), 0u);
  rifle.AddAmmo(250);
  EXPECT_EQ(rifle.CurrentAmmo(), 250);
}

// Auto reaches four in a second because its shots come at 0 and just past 0.25, 0.5 and 0.75,
// while a fifth would have to come after the second is over. Semi gives one, as the trigger is
// never released.
TEST(FireType, SemiFiresOncePerPressAndAutoWhileHeld) {
  struct Case {
    FireType fireType;
    int shotsInASecond;
  };
  for (const float frameTime : kFrameTimes) {
    for (const Case& tried : {Case{FireType::Semi, 1}, Case{FireType::Auto, 4}}) {
      SCOPED_TRACE(frameTime);
      WeaponRange range(frameTime);
      VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [&](VHWeaponData& data) {
        data.FireType = tried.fireType;
        data.MagSize = 100;
      });
      EXPECT_EQ(static_cast<int>(ShotFrames(range, rifle, 1).size()), tried.shotsInASecond);
    }
  }
}

// The second aim point passes well over the backstop: at its front face, z = 29.5, the line is
// about 22 high and the wall ends at 6. A shot that ignored its aim and flew straight ahead would
// strike the wall and leave a MetalSpark.
TEST(Shot, ASkyShotSpendsTheRoundWithSoundCaseFlashAndRecoilButHitsNothing) {
  for (const engine::Vector3& aim : {engine::Vector3(0), engine::Vector3(0, 30, 40)}) {
    WeaponRange range;
    range.Wall("Backstop", engine::Vector3(0, 1, 30), engine::Vector3(10, 10, 1), "Metal");
    VHWeapon& rifle = range.Rifle();
    range.Step();
    rifle.Fire(aim, range.Mask({"Default"}));
    EXPECT_EQ(rifle.CurrentAmmo(), 29);
    EXPECT_EQ(FiredSounds(rifle), 1);
    EXPECT_EQ(range.Named("Shell").size(), 1u);
    EXPECT_TRUE(rifle._muzzelFlash->isPlaying());
    EXPECT_TRUE(rifle.isShooting);
    EXPECT_FLOAT_EQ(range.Player().Context().RecoilTime, rifle.Data->RecoilDuration);
    // One more frame, so that an effect arriving late would be seen as well.
    range.Step();
    EXPECT_FALSE(rifle._hit.collider);
    EXPECT_TRUE(range.Named("MetalSpark").empty());
  }
}

// The flag may not clear early, apart from a tiny rounding allowance, and must clear less than one
// frame after the tenth of a second is up.
TEST(Shot, TheShootingFlagClearsATenthOfASecondAfterEachShot) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    WeaponRange range(frameTime);
    VHWeapon& rifle = range.Rifle();
    range.Step();
    rifle.Fire(kAhead, range.Mask({"Default"}));
    const double shot = range.world().clock().time();
    while (rifle.isShooting) {
      range.Step();
    }
    const double cleared = range.world().clock().time();
    EXPECT_GE(cleared - shot, 0.1 - 1e-6);
    EXPECT_LT(cleared - shot, 0.1 + frameTime);
  }
}

TEST(Shot, TheCaseFliesOutAlongTheEjectionPortsRightAxisAndGoesAfterFiveSeconds) {
  WeaponRange range;
  VHWeapon& rifle = range.Rifle();
  // Turned to face +x: the port's right axis is then world -z.
  rifle.transform().SetRotation(engine::math::Euler(0, 90, 0));
  range.Step();
  const engine::Vector3 port = rifle._shellSpawnPoint->position();
  rifle.Fire(engine::Vector3(0), range.Mask({"Default"}));
  ASSERT_EQ(range.Named("Shell").size(), 1u);
  engine::SceneObject& shell = *range.Named("Shell").front();
  // Checked before any step, while the case is still where it was created.
  EXPECT_LT(glm::distance(shell.transform().position(), port), 1e-4f);
  range.Step(6);
  const engine::Vector3 velocity = shell.GetComponent<engine::Rigidbody>()->velocity();
  // Most of the ejection speed must lie along -z and less than a fifth of it along x, the
  // direction the barrel now points in.
  EXPECT_LT(velocity.z, -0.8f * rifle.Data->BulletEjectingSpeed);
  EXPECT_LT(std::abs(velocity.x), 0.2f * rifle.Data->BulletEjectingSpeed);
  EXPECT_GT(shell.transform().position().y, port.y);  // the upward kick beats a tenth of a second's fall

  // Six frames have already taken a tenth of a second, so this checks at 4.8 seconds and the next
  // step moves on to 5.1, one on each side of the five-second life.
  range.StepSeconds(4.7f);
  EXPECT_EQ(range.Named("Shell").size(), 1u);
  range.StepSeconds(0.3f);
  EXPECT_TRUE(range.Named("Shell").empty());
}

// No step falls between the calls, so the three clips are listed together, in the order they were
// started.
TEST(ReloadSounds, EachPlaysItsOwnClipOnceOnTheWeaponsSource) {
  WeaponRange range;
  VHWeapon& rifle = range.Rifle();
  range.Step();
  rifle.MagOut();
  rifle.MagIn();
  rifle.Bolt();
  const std::vector<engine::AudioPlayback>& playing = rifle._audioSource->oneShots();
  ASSERT_EQ(playing.size(), 3u);
  EXPECT_EQ(playing[0].clip.get(), rifle.Data->MagOutSound.Get());
  EXPECT_EQ(playing[1].clip.get(), rifle.Data->MagInSound.Get());
  EXPECT_EQ(playing[2].clip.get(), rifle.Data->BoltSound.Get());
}

// Removal waits for the end of the frame, so the body can still be found right after the call. The
// second call finds nothing left to remove and raises onPick all the same, hence two picks.
TEST(RemoveRigidBody, TakesTheBodyAndColliderAtTheEndOfTheFrameAndRaisesOnPickEveryTime) {
  WeaponRange range;
  VHWeapon& rifle = range.Rifle();
  int picks = 0;
  rifle.onPick.AddListener([&] { ++picks; });
  range.Step();
  rifle.RemoveRigidBody();
  EXPECT_NE(rifle.sceneObject().GetComponent<engine::Rigidbody>(), nullptr);
  range.Step();
  EXPECT_EQ(rifle.sceneObject().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(rifle.sceneObject().GetComponent<engine::Collider>(), nullptr);
  rifle.RemoveRigidBody();
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(rifle.GetItemName(), "Test Rifle");
  EXPECT_EQ(rifle.GetItemImage().path(), "images/Icon.png");
}

}  // namespace
}  // namespace weapon_test
