/*
 * Plays clips through a real OpenAL device and reads back the file that the device wrote. Inside
 * the test's world the voices of the device are compared with the playbacks of the source; the
 * recording is examined after that world is gone, because the file is complete only once the
 * device has closed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Root mean square of the samples, scaled so that full level is about 1. An empty clip counts as
// 0, which avoids dividing by zero.
double Loudness(const AudioClip& clip) {
  double energy = 0;
  for (std::int16_t sample : clip.samples()) {
    energy += static_cast<double>(sample) * sample;
  }
  return clip.samples().empty() ? 0
                                : std::sqrt(energy / static_cast<double>(clip.samples().size())) / 32768.0;
}

// Plays for real: frames at the pace of the clock, so that the device's mixer runs meanwhile.
void StepInRealTime(TestWorld& test, float seconds) {
  // Rounds down to whole frames, so slightly less than the time asked for may be stepped.
  const int frames = static_cast<int>(seconds / TestWorld::kFrameTime);
  for (int i = 0; i < frames; ++i) {
    test.Step();
    std::this_thread::sleep_for(std::chrono::duration<float>(TestWorld::kFrameTime));
  }
}

TEST(SoundDevice, WhatTheSourcesPlayReachesTheOutputAndEndsWithThem) {
  std::shared_ptr<AudioClip> played;
  {
    TestWorld test;
    RegisterAudio(test.world());
    AudioSystem& audio = test.world().System<AudioSystem>();
    audio.Configure({AudioOutput::Device, ""});
    test.Create("camera").AddComponent<AudioListener>();
    AudioSource& gun = test.Create("gun", {0, 0, 3}).AddComponent<AudioSource>();
    gun.playOnLoad = false;
    gun.spatialMix = 1;
    test.Step();
    // Asserted, not just expected, because the checks below go through the device pointer.
    ASSERT_TRUE(audio.hasDevice()) << test.log().Lines().front().text;

    const auto shot = AssetsOf(test.world()).Load<AudioClip>("audio/weapons/shot_rifle.wav");
    gun.PlayOneShot({shot, "audio/weapons/shot_rifle.wav"});
    gun.PlayOneShot({shot, "audio/weapons/shot_rifle.wav"});
    // Playbacks are handed to the device during a step, so voices are counted after one, here and
    // below.
    test.Step();
    EXPECT_EQ(audio.device()->voiceCount(), 2u) << "two overlapping voices";
    StepInRealTime(test, 0.5f);
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_EQ(audio.device()->voiceCount(), 0u) << "voices end with the playbacks";

    gun.clip = {shot, "audio/weapons/shot_rifle.wav"};
    // A looping clip never ends by itself, so the voice that disappears below was ended by Stop.
    gun.loop = true;
    gun.Play();
    test.Step();
    EXPECT_EQ(audio.device()->voiceCount(), 1u);
    gun.Stop();
    test.Step();
    EXPECT_EQ(audio.device()->voiceCount(), 0u);
    EXPECT_EQ(test.log().CountLevel(LogLevel::Warning), 0);
  }
  // The world and its device are gone: the writer has finished its file.
  played = ReadWav(ReadBytes(DeviceOutputFile()), "played.wav");
  // Low bounds on purpose: they tell sound from silence without depending on the mixer's exact
  // output.
  EXPECT_GT(played->length(), 0.3);
  EXPECT_GT(Loudness(*played), 0.01) << "the shots were heard";
}

}  // namespace
}  // namespace engine::testing
