/*
 * Adds the front end's component types to the type registry reached through a world, in one chain
 * of calls. Scene content that names one of these components depends on its entry here, so a new
 * component needs both its include and its place in the chain.
 */
#include "frontend/FrontendRegistration.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "frontend/AdsManager.h"
#include "frontend/ButtonSounds.h"
#include "frontend/CheckInternet.h"
#include "frontend/ConsentManager.h"
#include "frontend/InternetChecker.h"
#include "frontend/Interstitial.h"
#include "frontend/InterstitialAtButton.h"
#include "frontend/LevelEndPanels.h"
#include "frontend/LevelGoal.h"
#include "frontend/LevelSelector.h"
#include "frontend/LoadLevel.h"
#include "frontend/LoadSceneName.h"
#include "frontend/Loading.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuNavigation.h"
#include "frontend/MenuPanel.h"
#include "frontend/MusicPlayer.h"
#include "frontend/NextLevelReward.h"
#include "frontend/OptionsSetting.h"
#include "frontend/OwedReward.h"
#include "frontend/PauseControls.h"
#include "frontend/RewardAds.h"
#include "frontend/RewardDrop.h"
#include "frontend/RewardedAd.h"
#include "frontend/ScreenON.h"
#include "frontend/SettingsMenu.h"
#include "frontend/SmootMove.h"
#include "frontend/SoundOptions.h"

// Call this before loading content that uses these components, because a type can be found by name
// only once it is registered.
void RegisterFrontend(engine::World& world) {
  engine::TypeRegistry& types = TypesOf(world);
  // Interstitial and InterstitialAtButton are entered separately, although they share their
  // behaviour, because each has its own type name and finds its ad unit by it. Their common base
  // InterstitialAdUnit has no entry: it has no Reflect() of its own and serves only through the
  // derived classes.
  types.Register<LevelSelector>()
      .Register<Loading>()
      .Register<LoadingScreen>()
      .Register<LoadLevel>()
      .Register<LoadSceneName>()
      .Register<SettingsMenu>()
      .Register<OptionsSetting>()
      .Register<ScreenON>()
      .Register<SmootMove>()
      .Register<MenuPanel>()
      .Register<PauseControls>()
      .Register<MenuNavigation>()
      .Register<LevelGoal>()
      .Register<LevelEndPanels>()
      .Register<AdsManager>()
      .Register<Interstitial>()
      .Register<InterstitialAtButton>()
      .Register<RewardAds>()
      .Register<RewardedAd>()
      .Register<ConsentManager>()
      .Register<CheckInternet>()
      .Register<InternetChecker>()
      .Register<NextLevelReward>()
      .Register<OwedReward>()
      .Register<RewardDrop>()
      .Register<MusicPlayer>()
      .Register<SoundOptions>()
      .Register<ButtonSounds>();
}
