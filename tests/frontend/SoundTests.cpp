// The music: the scene's piece looping, kept from one scene into the next, fading between pieces
// on the unscaled clock; the options' music and effects volumes, kept in the store; the click of
// the menus' buttons; a shipped level's start, heals, ends and the player's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/input/InputManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRegistration.h"
#include "frontend/ButtonSounds.h"
#include "frontend/FrontendRegistration.h"
#include "frontend/LevelGoal.h"
#include "frontend/MusicPlayer.h"
#include "frontend/SoundOptions.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/HealUI.h"
#include "gameplay/PlayerHealth.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace frontend_test {
namespace {

// tests/fixtures/music: Menu and Select play calm.wav, Level plays brisk.wav (both one second
// long), Quiet has no music; every fade takes 0.5 s.
constexpr float kFade = 0.5f;
// Taken from the player itself, so the expected values follow if its default changes.
constexpr float kDefaultVolume = MusicPlayer::kDefaultVolume;
// Fades are run at two frame rates, since their length must come from time and not from a count of
// frames.
constexpr float kFrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f};
// These four numbers are build indices and have to match the scene order of the music fixture.
constexpr int kMenu = 0;
constexpr int kSelect = 1;
constexpr int kLevel = 2;
constexpr int kQuiet = 3;

// The parameter is the frame time. Every test starts without a scene and calls Load, which already
// spends one frame of that length.
class MusicAt : public ::testing::TestWithParam<float> {
 protected:
  MusicAt() : test(engine::testing::TestWorld::Fixture("music")) {
    engine::RegisterUi(world());
    engine::RegisterAudio(world());
    RegisterFrontend(world());
  }

  engine::World& world() { return test.world(); }
  engine::KeyValueStore& store() { return world().System<engine::KeyValueStore>(); }
  void StepSeconds(float seconds) { test.StepSeconds(seconds, GetParam()); }

  // LoadScene only files a request. The step of zero seconds carries out the switch without moving
  // any clock, and the frame after it is the new scene's first. Time measured by a caller after
  // Load is therefore one frame short of the real total.
  void Load(int buildIndex) {
    world().System<engine::SceneSwitcher>().LoadScene(buildIndex);
    world().Step(0);  // the switch happens at the end of a frame
    test.Step(1, GetParam());
  }

  // Looks the player up afresh and checks that there is just one, so a duplicate left behind by a
  // scene change is reported wherever music is examined.
  [[nodiscard]] MusicPlayer& Music() {
    const std::vector<MusicPlayer*> players = world().FindAll<MusicPlayer>();
    EXPECT_EQ(players.size(), 1U);
    return *players.front();
  }
  [[nodiscard]] engine::AudioSource& Source() {
    return *Music().sceneObject().GetComponent<engine::AudioSource>();
  }
  // Tells one run of a piece from another: if the id is unchanged, the piece was not started
  // again. 0 stands for no main playback.
  [[nodiscard]] std::uint64_t PlaybackId() {
    const engine::AudioPlayback* playback = Source().mainPlayback();
    return playback ? playback->id : 0;
  }
  // Where a fade stands after whole frames: within two frames' share of where the clock says.
  [[nodiscard]] float Tolerance() const { return 2 * kDefaultVolume * GetParam() / kFade; }

  engine::testing::TestWorld test;
};

TEST_P(MusicAt, TheScenesPieceFadesInAndLoopsWithoutASoundDevice) {
  Load(kMenu);
  EXPECT_FALSE(world().System<engine::AudioSystem>().hasDevice());
  EXPECT_EQ(Music().playingPiece(), "audio/calm.wav");
  EXPECT_TRUE(Music().playing());
  StepSeconds(kFade / 2);
  // Half the fade time gives half the volume. At 30 frames a second the tolerance is 2 / 30 / 0.5,
  // about 13 percent of the full volume.
  EXPECT_NEAR(Music().volume(), kDefaultVolume / 2, Tolerance());
  EXPECT_NEAR(Source().volume, Music().volume(), 1e-6f);
  // Brings the time since Load to 2.2 s, well past the end of the fade.
  StepSeconds(2.2f - kFade / 2);
  EXPECT_FLOAT_EQ(Music().volume(), kDefaultVolume);
  EXPECT_TRUE(Source().loop);
  EXPECT_EQ(Source().spatialMix, 0);
  EXPECT_TRUE(Music().playing());
  EXPECT_LT(Source().time(), 1.0);  // 2.2 s into a one-second piece: it went round twice
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Warning), 0);
}

TEST_P(MusicAt, TheMenuPieceGoesOnIntoTheLevelSelectWithoutStartingOver) {
  Load(kMenu);
  MusicPlayer* kept = &Music();
  // Longer than the 0.5 s fade, so the volume is full before the scene changes.
  StepSeconds(0.7f);
  const std::uint64_t playback = PlaybackId();
  Load(kSelect);
  EXPECT_EQ(&Music(), kept);
  EXPECT_EQ(PlaybackId(), playback);
  // Checked right after the change: the same piece goes on at full volume, with no new fade.
  EXPECT_FLOAT_EQ(Music().volume(), kDefaultVolume);
  // The player that Select brings along must have given way to the one kept from Menu.
  EXPECT_EQ(world().Find("Select/Music"), nullptr);
}

TEST_P(MusicAt, ALevelFadesTheMenuPieceOutThenFadesItsOwnIn) {
  Load(kMenu);
  StepSeconds(1);
  Load(kLevel);  // its frame is the first of the fade out
  // One frame is taken off because Load has already stepped it, which puts the check a quarter of
  // a second into the fade out.
  StepSeconds(kFade / 2 - GetParam());
  EXPECT_EQ(Music().playingPiece(), "audio/calm.wav");
  EXPECT_NEAR(Music().volume(), kDefaultVolume / 2, Tolerance());
  // Starts at the quarter second already spent and adds each frame until the piece changes. The
  // bound of twice the fade ends the loop if that change does not come.
  float fadingOut = kFade / 2;
  while (Music().playingPiece() == "audio/calm.wav" && fadingOut < 2 * kFade) {
    test.Step(1, GetParam());
    fadingOut += GetParam();
  }
  // The change can only fall on a frame, so the measured length may be off by one frame, plus a
  // little for float rounding.
  EXPECT_NEAR(fadingOut, kFade, GetParam() + 1e-4f);
  EXPECT_EQ(Music().playingPiece(), "audio/brisk.wav");
  EXPECT_EQ(Source().time(), 0) << "the level's piece starts from its beginning";
  // The new piece starts silent, so half a fade later it is again at half volume.
  StepSeconds(kFade / 2);
  EXPECT_NEAR(Music().volume(), kDefaultVolume / 2, Tolerance());
  // One more frame than the fade needs, so that rounding in the summed frame times cannot leave it
  // just short.
  StepSeconds(kFade / 2 + GetParam());
  EXPECT_FLOAT_EQ(Music().volume(), kDefaultVolume);
  EXPECT_TRUE(Music().playing());
}

TEST_P(MusicAt, ASceneWithoutMusicLeavesThePieceThatPlays) {
  Load(kLevel);
  StepSeconds(1);
  // An unchanged id after the switch shows that the piece was left running, and not stopped and
  // started again.
  const std::uint64_t playback = PlaybackId();
  Load(kQuiet);
  StepSeconds(1);
  EXPECT_EQ(Music().playingPiece(), "audio/brisk.wav");
  EXPECT_EQ(PlaybackId(), playback);
}

TEST_P(MusicAt, FadesGoOnWhileGameTimeStandsStill) {
  Load(kMenu);
  // Stopped when the fade has had just one frame, so almost all of it runs at time scale 0, as it
  // would under a paused menu.
  world().clock().SetTimeScale(0);
  StepSeconds(kFade + GetParam());
  EXPECT_FLOAT_EQ(Music().volume(), kDefaultVolume);
  EXPECT_TRUE(Music().playing());
}

TEST_P(MusicAt, TheStoredVolumeIsClampedToWhatTheSourceCanPlay) {
  struct Case {
    float stored;
    float heard;
  };
  // The cases share one world, so each value is stored before the scene is loaded again. 0.25 is
  // used as it is, 3 is cut to 1 and -1 is raised to 0.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{0, 0}, Case{3, 1}, Case{-1, 0}}) {
    SCOPED_TRACE(c.stored);
    store().SetFloat(MusicPlayer::kVolumeKey, c.stored);
    Load(kMenu);
    // The full fade has to pass, because before that the source's volume is still on its way to
    // the stored one.
    StepSeconds(kFade + GetParam());
    EXPECT_FLOAT_EQ(Source().volume, c.heard);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, MusicAt, ::testing::ValuesIn(kFrameTimes));

// The options screen's two sliders in a menu scene, over a store in a folder that outlives the world.
struct VolumeScreen {
  // The order matters: the store is opened before the scene loads and before SoundOptions exists,
  // so both the music and the sliders start from the saved volumes. The folder must outlive this
  // object, whose end writes the store back.
  explicit VolumeScreen(const std::filesystem::path& folder)
      : test(engine::testing::TestWorld::Fixture("music")) {
    engine::RegisterUi(test.world());
    engine::RegisterAudio(test.world());
    RegisterFrontend(test.world());
    test.world().System<engine::KeyValueStore>().Open(folder);
    test.world().System<engine::SceneSwitcher>().LoadScene(kMenu);
    test.world().Step(0);
    musicSlider = &test.Create("Music Slider").AddComponent<engine::Slider>();
    effectsSlider = &test.Create("Effects Slider").AddComponent<engine::Slider>();
    // The sliders are assigned before the next frame, so the options find them in place when they
    // begin.
    auto& options = test.Create("Options").AddComponent<SoundOptions>();
    options.musicSlider = musicSlider;
    options.effectsSlider = effectsSlider;
    effect = &test.Create("Shot").AddComponent<engine::AudioSource>();
    // A little longer than the fade in, so the tests measure a settled volume.
    test.StepSeconds(kFade + 0.1f);
    music = test.world().FindFirst<MusicPlayer>();
  }

  [[nodiscard]] engine::AudioSystem& audio() { return test.world().System<engine::AudioSystem>(); }
  // Asks the audio system for the resulting gain, not for the source's own volume, so an effects
  // setting that leaked into the music would show up here.
  [[nodiscard]] float MusicHeard() {
    return audio().GainOf(*music->sceneObject().GetComponent<engine::AudioSource>(), 0);
  }
  // The source has no clip. Its gain alone shows whether the effects volume reaches a sound that
  // is not music.
  [[nodiscard]] float EffectHeard() { return audio().GainOf(*effect, 0); }

  engine::testing::TestWorld test;
  engine::Slider* musicSlider = nullptr;
  engine::Slider* effectsSlider = nullptr;
  engine::AudioSource* effect = nullptr;
  MusicPlayer* music = nullptr;
};

TEST(VolumeSliders, ShowTheVolumesApplyEveryChangeAtOnceToTheirOwnSoundsAndKeepThemForTheNextStart) {
  varnhold_app::test::TempFolder folder;
  {
    VolumeScreen screen(folder.path());
    // The folder is empty on the first start, so these are the defaults: the player's own for
    // music and 1 for effects.
    EXPECT_FLOAT_EQ(screen.musicSlider->value(), kDefaultVolume);
    EXPECT_FLOAT_EQ(screen.effectsSlider->value(), 1);
    EXPECT_FLOAT_EQ(screen.MusicHeard(), kDefaultVolume);
    EXPECT_FLOAT_EQ(screen.EffectHeard(), 1);
    screen.musicSlider->SetValue(0.25f);
    // The music is read after a frame, while the effects change below is read with no frame in
    // between.
    screen.test.Step();
    EXPECT_FLOAT_EQ(screen.music->volume(), 0.25f);
    EXPECT_FLOAT_EQ(screen.MusicHeard(), 0.25f);
    // Moving one slider must leave the other kind of sound alone, and this is checked in both
    // directions.
    EXPECT_FLOAT_EQ(screen.EffectHeard(), 1);
    screen.effectsSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(screen.EffectHeard(), 0.4f);
    EXPECT_FLOAT_EQ(screen.MusicHeard(), 0.25f);
  }  // the world goes as at quit, saving the store
  // A second world over the same folder stands for the next start of the game, and must show and
  // apply 0.25 and 0.4.
  VolumeScreen next(folder.path());
  EXPECT_FLOAT_EQ(next.musicSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(next.effectsSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(next.MusicHeard(), 0.25f);
  EXPECT_FLOAT_EQ(next.EffectHeard(), 0.4f);
}

TEST(ButtonClicks, EveryButtonAndToggleOfTheSceneClicksHiddenOnesTooAndOneFrameClicksOnce) {
  engine::testing::TestWorld test(engine::testing::TestWorld::Fixture("music"));
  engine::RegisterUi(test.world());
  engine::RegisterAudio(test.world());
  RegisterFrontend(test.world());
  engine::SceneObject& hidden = test.Create("Hidden Panel");
  engine::Button& button = hidden.AddComponent<engine::Button>();
  // Hidden before the first frame, so the button is found only if the search takes in inactive
  // objects.
  hidden.SetActive(false);
  auto& group = test.Create("Choices").AddComponent<engine::ToggleGroup>();
  engine::Toggle& first = test.Create("First").AddComponent<engine::Toggle>();
  engine::Toggle& second = test.Create("Second").AddComponent<engine::Toggle>();
  // One toggle of the group is on and the other off, so switching the second on changes both.
  second.SetIsOnWithoutNotify(false);
  first.SetGroup(&group);
  second.SetGroup(&group);
  engine::SceneObject& sounds = test.Create("Button Sounds");
  engine::AudioSource& source = sounds.AddComponent<engine::AudioSource>();
  sounds.AddComponent<ButtonSounds>().click = {
      engine::AssetsOf(test.world()).Load<engine::AudioClip>("audio/calm.wav"), "audio/calm.wav"};
  // ButtonSounds attaches itself to the buttons and toggles during this frame, so they have to
  // exist by now.
  test.Step();
  button.clicked().Raise();
  EXPECT_EQ(source.oneShots().size(), 1U) << "a button on a panel hidden at the start";
  // Clicks within one frame are merged, so a new frame is needed for the next one to count.
  test.Step();
  // The group switches the first toggle off in the same call, which makes two value changes from
  // one press.
  second.SetIsOn(true);
  EXPECT_FALSE(first.isOn());
  // The clip lasts a second, so the first shot is still in the list: one from before plus one new
  // makes two, where unmerged clicks would make three.
  EXPECT_EQ(source.oneShots().size(), 2U) << "two toggles switched by one press click once";
  EXPECT_TRUE(source.isPlaying());
}

// The shipped scenes, in the order a player meets them: the menus share a piece, each level has
// its own, the pause menu holds the music and the level's options slider sets its volume.
TEST(ShippedMusic, TheMenusShareAPieceAndEachLevelPlaysItsOwn) {
  engine::testing::TestWorld test;
  engine::World& world = test.world();
  varnhold_app::RegisterCatalogue(world);
  varnhold_app::InstallPlatform(world);
  // Loads by name and steps 3.1 s: one fade out, one fade in and a small margin. The music is then
  // at full volume whichever scene came before.
  const auto load = [&](const std::string& scene) {
    world.System<engine::SceneSwitcher>().LoadScene(scene);
    world.Step(0);
    test.StepSeconds(2 * 1.5f + 0.1f, 1.0f / 30.0f);  // the shipped fades: 1.5 s out, 1.5 s in
  };
  const auto music = [&]() -> MusicPlayer& {
    const std::vector<MusicPlayer*> players = world.FindAll<MusicPlayer>();
    EXPECT_EQ(players.size(), 1U);
    return *players.front();
  };
  load("MainMenu");
  EXPECT_EQ(music().playingPiece(), "audio/music/menu.ogg");
  const engine::AudioPlayback* menuPiece =
      music().sceneObject().GetComponent<engine::AudioSource>()->mainPlayback();
  ASSERT_NE(menuPiece, nullptr);
  // The id is copied out before the next load, so nothing has to hold on to the playback itself
  // across the scene change.
  const std::uint64_t menuPlayback = menuPiece->id;
  load("LevelSelect");
  // The same id means that the menu piece ran on into the level selection without a restart.
  EXPECT_EQ(music().sceneObject().GetComponent<engine::AudioSource>()->mainPlayback()->id, menuPlayback);
  const std::pair<const char*, const char*> levels[] = {{"FirstLevel", "audio/music/yard.ogg"},
                                                        {"SecondLevel", "audio/music/quarry.ogg"},
                                                        {"ThirdLevel", "audio/music/foundry.ogg"}};
  for (const auto& [scene, piece] : levels) {
    SCOPED_TRACE(scene);
    load(scene);
    EXPECT_EQ(music().playingPiece(), piece);
    EXPECT_TRUE(music().playing());
    EXPECT_FLOAT_EQ(music().volume(), MusicPlayer::kDefaultVolume);
  }
  engine::InputSimulation& input = world.System<engine::InputManager>().simulation();
  // Presses and releases over two frames, so each call toggles the pause menu once. The loop above
  // ends in ThirdLevel, which is where the menu opens.
  const auto pressEscape = [&] {
    input.SetKey(engine::Key::Escape, true);
    test.Step();
    input.SetKey(engine::Key::Escape, false);
    test.Step();
  };
  pressEscape();
  EXPECT_FALSE(music().playing());
  SoundOptions* options = world.FindFirst<SoundOptions>(true);
  ASSERT_NE(options, nullptr);
  // Moved while the pause holds the music: the new volume must be taken over although nothing is
  // being played.
  options->musicSlider->SetValue(0.3f);
  test.Step();
  EXPECT_FLOAT_EQ(music().volume(), 0.3f);
  // The clicks have a source of their own, apart from the one the pause holds.
  const engine::AudioSource& clicks =
      *world.FindFirst<ButtonSounds>()->sceneObject().GetComponent<engine::AudioSource>();
  // Raises the click directly, so the test depends on the button's path in the scene but not on
  // its place on the screen.
  world.Find("ThirdLevel/Test Level/Menus/Pause Panel/Box/Options")
      ->GetComponent<engine::Button>()
      ->clicked()
      .Raise();
  EXPECT_TRUE(clicks.isPlaying()) << "the menu's buttons click while the pause holds every other sound";
  pressEscape();
  // The second press closes the menu, and the held piece plays again.
  EXPECT_TRUE(music().playing());
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
}

// Whether `source` starts the one-shot `clip` within `seconds` of stepping.
bool Hears(engine::testing::TestWorld& test, const std::function<engine::AudioSource*()>& source,
           const std::string& clip, float seconds) {
  // Counts waited time in frames of a thirtieth of a second, so a limit of 5 allows about 150
  // frames and 0.1 about three.
  for (float waited = 0; waited < seconds; waited += 1.0f / 30.0f) {
    // Steps before looking, so that a sound set off just before the call, which may start only in
    // the coming frame, is still caught.
    test.Step(1, 1.0f / 30.0f);
    // The source is asked for again in each frame, so the caller's lookup is not tied to one
    // object for the whole wait.
    const std::vector<engine::AudioPlayback>& shots = source()->oneShots();
    // Matches by clip name among the shots in the source's list, so other sounds playing at the
    // same time do not matter.
    if (std::any_of(shots.begin(), shots.end(),
                    [&](const engine::AudioPlayback& shot) { return shot.clip->name() == clip; })) {
      return true;
    }
  }
  return false;
}

TEST(ShippedSounds, ALevelChimesAtItsStartAHealAndItsEndsAndThePlayerCriesOutAtDeath) {
  engine::testing::TestWorld test;
  engine::World& world = test.world();
  varnhold_app::RegisterCatalogue(world);
  varnhold_app::InstallPlatform(world);
  world.System<engine::SceneSwitcher>().LoadScene("FirstLevel");
  world.Step(0);
  // Four of the five cues are looked for on the source beside ButtonSounds, while the player's cry
  // comes from the player's own source.
  const auto buttonSounds = [&] {
    return world.FindFirst<ButtonSounds>()->sceneObject().GetComponent<engine::AudioSource>();
  };
  // The long limit leaves room for the level's opening, since this cue is not set off by the test.
  EXPECT_TRUE(Hears(test, buttonSounds, "audio/ui/confirm.wav", 5)) << "BEGIN";
  // On HealUI this call is what leads to the health pickup sound.
  world.FindFirst<HealUI>()->ShowDamageEffect();
  EXPECT_TRUE(Hears(test, buttonSounds, "audio/pickups/pickup_health.wav", 0.1f)) << "health picked up";
  world.FindFirst<LevelGoal>()->Complete();
  EXPECT_TRUE(Hears(test, buttonSounds, "audio/ui/level_complete.wav", 0.1f));
  // Raises the event itself, which spares the test from running the countdown down to its end.
  world.FindFirst<CountdownTimer>()->TimeLose.Raise();
  EXPECT_TRUE(Hears(test, buttonSounds, "audio/ui/time_up.wav", 0.1f));
  PlayerHealth* player = world.FindFirst<PlayerHealth>();
  ASSERT_NE(player, nullptr);
  // Sets the health directly without dealing damage, so the death has to be noticed in a later
  // frame. That is why the wait below is a full second.
  player->currentHealth = 0;
  EXPECT_TRUE(Hears(
      test, [&] { return player->sceneObject().GetComponent<engine::AudioSource>(); },
      "audio/deaths/death_player.wav", 1));
  // Missing clips or broken references in the shipped level would be logged as errors during the
  // run, so none may remain at the end.
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace frontend_test
