/*
 * Settles the SDK key when the object is loaded, then starts the advertising service with it when
 * the component begins. A key set in content wins over the one in the services settings.
 */
#include "frontend/AdsManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ServiceConfiguration.h"

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& type) {
  type.Name("AdsManager")
      .Field("sdkKey", &AdsManager::sdkKey)
      .Operation("InitialiseAdSdk", &AdsManager::InitialiseAdSdk);
}

void AdsManager::OnLoaded() {
  if (sdkKey.empty()) {
    sdkKey = world().System<engine::ServiceConfiguration>().settings().ads.sdkKey;
  }
}

void AdsManager::OnBegin() {
  InitialiseAdSdk();
}

void AdsManager::InitialiseAdSdk() {
  engine::Log::Info("Initialising the advertising service", this);
  engine::AdService& service = world().System<engine::AdService>();
  // Added before Initialise(), so the handler is already in place even if the service finishes
  // within that call.
  service.initialisationFinished().Add(this, &AdsManager::OnAdServiceInitialised);
  service.SetSdkKey(sdkKey);
  service.Initialise();
}
