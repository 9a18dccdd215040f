/*
 * Drives AudioSource, AudioSystem, AudioListener and VideoPlayer through a test world and checks
 * what they report: play state, clip time, running one-shots, gain and log lines. Most source
 * tests share a fixture with silent output, so playback positions come from stepping the world and
 * can be compared with exact sums of the steps. The tests for a missing device, groups, listeners,
 * scene content and videos build a world of their own, while the attenuation test needs none.
 * Clips come from MakeClip, whose argument is the length in seconds that the timelines below are
 * worked out from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioAttenuation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VideoPlayer.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// A world whose sources run without a sound device, and one source with a one-second clip.
class SilentSource : public ::testing::Test {
 protected:
  // Both members are built before this body runs. With playOnLoad off a test decides itself when
  // the clip starts; the test about disabling turns it on again to see enabling start the clip.
  SilentSource() {
    test.world().System<AudioSystem>().Configure({AudioOutput::Silent, ""});
    source.playOnLoad = false;
    source.clip = MakeClip(1.0);
  }

  // Must stay above source, whose initialiser creates an object in this world; members are built
  // in the order they are declared.
  TestWorld test;
  AudioSource& source = test.Create("speaker").AddComponent<AudioSource>();
};

TEST_F(SilentSource, PlayPauseResumeAndStopFollowTheClock) {
  test.Step();
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  test.StepSeconds(0.4f);
  EXPECT_NEAR(source.time(), 0.4, 1e-4);

  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Two seconds is twice the clip's length, so a pause that let time run on would show as an ended
  // clip.
  test.StepSeconds(2);
  EXPECT_NEAR(source.time(), 0.4, 1e-4) << "paused: the clip waits";

  // UnPause resumes from the held position: 0.4 + 0.5 gives the 0.9 expected below, where a
  // restart would give 0.5.
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  test.StepSeconds(0.5f);
  EXPECT_NEAR(source.time(), 0.9, 1e-4);
  // 0.9 + 0.12 = 1.02 seconds, just past the end of the one-second clip.
  test.StepSeconds(0.12f);
  EXPECT_FALSE(source.isPlaying()) << "the clip has ended";

  source.Play();
  test.StepSeconds(0.2f);
  // Stop differs from Pause in that it rewinds: the position is 0 straight away, without a step in
  // between.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
  // One more step shows that the system's update does not start a stopped source again.
  test.Step();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentSource, PlayingAgainStartsOverAndALoopNeverEnds) {
  source.Play();
  test.StepSeconds(0.6f);
  // Play on a source that is already playing rewinds it at once, so 0.6 becomes 0 before the world
  // steps again.
  source.Play();
  EXPECT_EQ(source.time(), 0.0);
  // Set while the clip is running, so the playback has to follow the field as it is now and not as
  // it was at Play. 1.5 seconds on a one-second clip wraps once and leaves 0.5.
  source.loop = true;
  test.StepSeconds(1.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-3);
}

// Timeline from the first Play: one-shot A runs from 0.2 to 0.7 and one-shot B from 0.4 to 0.9.
// The steps further down are chosen to land between and after these two ends.
TEST_F(SilentSource, OneShotsOverlapEachOtherAndTheMainClipAndStopWithIt) {
  source.Play();
  test.StepSeconds(0.2f);
  source.PlayOneShot(MakeClip(0.5));
  test.StepSeconds(0.2f);
  source.PlayOneShot(MakeClip(0.5));
  EXPECT_EQ(source.oneShots().size(), 2u);
  EXPECT_NEAR(source.time(), 0.4, 1e-4) << "one-shots leave the main clip alone";

  source.clip = {};  // as the shared one-shot helper does before it plays
  // The change of clip is checked after a step, which brings the timeline to 0.42; both one-shots
  // are still running and keep isPlaying true without a main clip.
  test.Step();
  EXPECT_EQ(source.mainPlayback(), nullptr) << "changing the clip stops the main clip";
  EXPECT_TRUE(source.isPlaying());
  // 0.42 + 0.34 = 0.76: past the end of the first one-shot at 0.7, before the end of the second at
  // 0.9.
  test.StepSeconds(0.34f);
  EXPECT_EQ(source.oneShots().size(), 1u) << "the first one-shot has ended";
  EXPECT_TRUE(source.isPlaying());
  // 0.96 is past both ends, and with no main clip nothing is left playing.
  test.StepSeconds(0.2f);
  EXPECT_FALSE(source.isPlaying());

  // The source has no clip by now, so this also shows that a one-shot needs none, and that Stop
  // drops one-shots along with the main playback.
  source.PlayOneShot(MakeClip(0.5));
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.oneShots().empty());
}

TEST_F(SilentSource, TimeGoesOnWhenTheGameIsStoppedByTheTimeScale) {
  source.Play();
  // Scale 0 freezes scaled game time, so the 0.3 seconds measured below can come only from
  // unscaled time.
  test.world().clock().SetTimeScale(0);
  test.StepSeconds(0.3f);
  EXPECT_NEAR(source.time(), 0.3, 1e-4) << "sound follows the unscaled clock";
}

TEST_F(SilentSource, PauseAllHoldsEverySourceAndUnPauseAllResumesThemAll) {
  SceneObject& radio = test.Create("radio");
  // Inactive while it is set up, so that the clip is already in place when activation starts the
  // source.
  radio.SetActive(false);
  AudioSource& other = radio.AddComponent<AudioSource>();
  other.clip = MakeClip(1.0);
  radio.SetActive(true);  // plays on awake
  source.Play();
  source.PlayOneShot(MakeClip(0.5));
  // One step moves both sources by a frame of 0.02 seconds, which is the time expected of the
  // radio after the pause.
  test.Step();
  ASSERT_TRUE(other.isPlaying());
  AudioSystem& audio = test.world().System<AudioSystem>();
  audio.PauseAll();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(other.isPlaying());
  // Long enough to finish the one-second clips and the half-second one-shot, had the pause not
  // held them.
  test.StepSeconds(1);
  audio.UnPauseAll();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(other.isPlaying());
  // Still the single frame from before PauseAll: the paused second was not added, neither during
  // the pause nor on resuming.
  EXPECT_NEAR(other.time(), 0.02, 1e-4);
  EXPECT_EQ(source.oneShots().size(), 1u);
}

TEST_F(SilentSource, DisablingStopsItAndADisabledSourceRefusesToPlayWithAWarning) {
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // Play and PlayOneShot are each refused with a warning of their own, hence the count of 2 below.
  source.Play();
  source.PlayOneShot(MakeClip(0.5));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(test.log().Count("Can not play a disabled audio source"), 2);
  source.playOnLoad = true;
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying()) << "plays on being enabled";
}

// Silent output is a choice and not a failure, so playing without a device logs nothing. A device
// that was asked for but cannot be opened does warn, as the next test shows.
TEST_F(SilentSource, NothingIsLoggedWhenSoundIsSwitchedOff) {
  source.Play();
  test.Step(3);
  EXPECT_FALSE(test.world().System<AudioSystem>().hasDevice());
  EXPECT_EQ(test.log().Lines().size(), 0u);
}

TEST(NoSoundDevice, TheGameRunsSilentWithExactlyOneWarningAndSourcesStillTrackWhatPlays) {
  TestWorld test;
  AudioSystem& audio = test.world().System<AudioSystem>();
  // Asks for a named output that does not exist, so opening the device fails and the system has to
  // carry on without one.
  audio.Configure({AudioOutput::Device, "no such output"});
  SceneObject& speaker = test.Create("speaker");
  speaker.SetActive(false);
  AudioSource& source = speaker.AddComponent<AudioSource>();
  source.clip = MakeClip(0.5);
  speaker.SetActive(true);
  // 0.3 of the clip's 0.5 seconds: still playing. The second stretch reaches 0.6 and ends it,
  // which shows that playback is tracked without a device.
  test.StepSeconds(0.3f);
  EXPECT_TRUE(source.isPlaying());
  test.StepSeconds(0.3f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(audio.hasDevice());
  // Counted after all the steps, so a warning repeated on later frames would fail here.
  EXPECT_EQ(test.log().CountLevel(LogLevel::Warning), 1);
  EXPECT_EQ(test.log().Count("No sound device (no output named \"no such output\"): the game runs silent"),
            1);
}

TEST(Attenuation, FullWithinTheMinimumDistanceThenInverselyUpToTheMaximum) {
  using audio_attenuation::DistanceGain;
  using audio_attenuation::SpatialGain;
  // Between the two distances the gain is minimum / distance: 5 / 10 = 0.5. Nearer than the
  // minimum it stays 1, and beyond the maximum the distance counts as the maximum: 5 / 50 = 0.1 at
  // 500.
  EXPECT_FLOAT_EQ(DistanceGain(0, 5, 50), 1.0f);
  EXPECT_FLOAT_EQ(DistanceGain(5, 5, 50), 1.0f);
  EXPECT_FLOAT_EQ(DistanceGain(10, 5, 50), 0.5f);
  EXPECT_FLOAT_EQ(DistanceGain(500, 5, 50), 0.1f) << "no quieter beyond the maximum";
  // The first argument blends from 1 (flat) to the distance gain (fully spatial). At distance 4
  // with minimum 1 the distance gain is 0.25, so a mix of 0.5 gives 0.5 * 1 + 0.5 * 0.25 = 0.625.
  EXPECT_FLOAT_EQ(SpatialGain(0, 100, 1, 500), 1.0f) << "a flat sound ignores distance";
  EXPECT_FLOAT_EQ(SpatialGain(1, 4, 1, 500), 0.25f);
  EXPECT_FLOAT_EQ(SpatialGain(0.5f, 4, 1, 500), 0.625f);

  // GainAt works from the source's own fields, so the source needs no object or world. At 8 the
  // distance gain is 2 / 8 = 0.25, times the volume 0.5 makes 0.125.
  AudioSource source;
  source.spatialMix = 1;
  source.minDistance = 2;
  source.volume = 0.5f;
  EXPECT_FLOAT_EQ(source.GainAt(8), 0.125f);
  source.mute = true;
  // Distance 1 lies within the minimum and would give 0.5, so the zero is due to mute alone.
  EXPECT_EQ(source.GainAt(1), 0.0f);
}

TEST(AudioGroups, EachGroupsVolumeScalesOnlyItsOwnSourcesWithinZeroToOne) {
  TestWorld test;
  AudioSystem& audio = test.world().System<AudioSystem>();
  AudioSource& shot = test.Create("shot").AddComponent<AudioSource>();
  AudioSource& music = test.Create("music").AddComponent<AudioSource>();
  shot.volume = 0.5f;
  music.group = AudioGroup::Music;
  // The shot's group is left at its default, which is Effects: 0.5 * 0.4 = 0.2. The music keeps
  // its gain of 1.
  audio.SetGroupVolume(AudioGroup::Effects, 0.4f);
  EXPECT_FLOAT_EQ(audio.GainOf(shot, 0), 0.2f);
  EXPECT_FLOAT_EQ(audio.GainOf(music, 0), 1);
  struct Case {
    float set;
    float heard;
  };
  // The order of the cases matters: the one that is not a number expects 0 because -2 was clamped
  // to 0 just before it. Moving it changes the value it has to expect.
  for (const Case& c : {Case{7, 1}, Case{-2, 0}, Case{std::nanf(""), 0}, Case{0.75f, 0.75f}}) {
    SCOPED_TRACE(c.set);
    audio.SetGroupVolume(AudioGroup::Music, c.set);
    EXPECT_FLOAT_EQ(audio.GainOf(music, 0), c.heard) << "a value that is not a number keeps the last";
  }
  EXPECT_FLOAT_EQ(audio.GainOf(shot, 0), 0.2f);
}

TEST(AudioListeners, TheFirstEnabledListenerIsHeardFrom) {
  TestWorld test;
  AudioListener& first = test.Create("camera").AddComponent<AudioListener>();
  AudioListener& second = test.Create("other camera").AddComponent<AudioListener>();
  AudioSystem& audio = test.world().System<AudioSystem>();
  EXPECT_EQ(audio.listener(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(audio.listener(), &second);
  // The first listener is still disabled, so destroying the second leaves none and the system must
  // return null, not a pointer to the destroyed component.
  test.world().DestroyNow(second.sceneObject());
  EXPECT_EQ(audio.listener(), nullptr);
}

TEST(AudioContent, SourcesLoadFromScenesWithTheirClipsAndABadClipNamesItsPlace) {
  TestWorld test;
  // Has to come before the scene is loaded: the loader finds component types and the clip loader
  // by what has been registered.
  RegisterAudio(test.world());
  const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"id": "gun", "name": "Gun", "components": [
      {"type": "AudioSource", "fields": {"clip": "audio/weapons/shot_rifle.wav", "loop": true, "volume": 0.5,
                                         "spatialMix": 1, "minDistance": 2, "maxDistance": 40}},
      {"type": "VideoPlayer", "fields": {"url": "video/intro.mp4", "length": 2}}]},
    {"id": "camera", "name": "Camera", "components": [{"type": "AudioListener"}]}]})");
  SceneLoader(test.world()).LoadInto(test.scene(), scene, "scenes/test.json");
  test.Step();
  auto* source = test.world().FindFirst<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.path(), "audio/weapons/shot_rifle.wav");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->maxDistance, 40);
  EXPECT_NE(test.world().System<AudioSystem>().listener(), nullptr);

  // The copy is made while the original is playing; its clip reference must compare equal to the
  // original's and its plain fields must carry over.
  const SceneObject& copy = Instantiate(test.world(), source->sceneObject());
  EXPECT_EQ(copy.GetComponent<AudioSource>()->clip, source->clip);
  EXPECT_FLOAT_EQ(copy.GetComponent<AudioSource>()->volume, 0.5f);

  const nlohmann::json bad = nlohmann::json::parse(
      R"({"objects": [{"id": "gun", "components": [{"type": "AudioSource", "fields": {"clip": "audio/nope.wav"}}]}]})");
  // Loading has to throw. The path in the message leads by index to the field at fault: first
  // object, first component, its clip.
  try {
    SceneLoader(test.world()).LoadInto(test.scene(), bad, "scenes/bad.json");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("/objects/0/components/0/fields/clip"), std::string::npos)
        << error.what();
  }
}

TEST(VideoPlayers, PlayPauseAndResumeAndALoopWraps) {
  TestWorld test;
  VideoPlayer& video = test.Create("screen").AddComponent<VideoPlayer>();
  // The video already plays when its length is set, so the length must be read while it runs.
  video.length = 1;
  EXPECT_TRUE(video.isPlaying()) << "plays on being enabled";
  test.StepSeconds(0.5f);
  video.Pause();
  EXPECT_FALSE(video.isPlaying());
  EXPECT_TRUE(video.isPaused());
  test.StepSeconds(0.5f);
  EXPECT_NEAR(video.time(), 0.5, 1e-4);
  video.Play();
  // 0.5 + 0.7 = 1.2 seconds; looping is on by default, so a video of length 1 wraps to 0.2.
  test.StepSeconds(0.7f);
  EXPECT_TRUE(video.isPlaying());
  EXPECT_NEAR(video.time(), 0.2, 1e-3);

  video.isLooping = false;
  // From 0.2 a further second passes the end at 1, and with looping off the video stops there.
  test.StepSeconds(1);
  EXPECT_FALSE(video.isPlaying()) << "a video that does not loop stops at its end";
  video.Stop();
  video.Play();
  EXPECT_TRUE(video.isPlaying()) << "a stopped video plays again when told";
}

}  // namespace
}  // namespace engine::testing
