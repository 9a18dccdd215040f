#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/ConsentRecords.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

class SceneObject;
class World;

// The advertising consent service, served locally: `world().System<ConsentService>()`. It decides
// whether consent is required from the configured region (ConsentServiceSettings), shows its own
// form (a copy of the form template with the Buttons "Panel/Agree", "Panel/Decline" and
// "Panel/Dismiss") and keeps the user's answer in storage of its own: a store
// file in the "consent" folder under the game's data folder, apart from the game's keys. A phone
// build can put a real consent platform behind this interface.
//
// Every answer comes asynchronously, at the input step of the next frame, as a remote service's
// would. Until the consent information has been updated the status is Unknown and no form is
// available. Once the user has agreed or declined the status is Obtained, also in later runs;
// a dismissed form leaves it Required.
class ConsentService : public WorldSystem {
 public:
  static constexpr int kErrorNoNetwork = 2;
  static constexpr int kErrorInfoUpdate = 3;
  static constexpr int kErrorFormUnavailable = 4;
  static constexpr int kErrorFormLoad = 5;
  static constexpr int kErrorFormShow = 6;
  static constexpr int kErrorFormUsed = 7;
  static constexpr const char* kFolder = "consent";

  using UpdateCallback = std::function<void(const ConsentResult&)>;
  using LoadCallback = std::function<void(const std::shared_ptr<ConsentForm>&, const ConsentResult&)>;

  explicit ConsentService(World& world);
  ~ConsentService() override;
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  // Keeps the answer in `dataFolder`/consent from now on, and reads the one kept there. Until
  // then (tests, replays) the answer lives in memory only.
  void Open(const std::filesystem::path& dataFolder);

  void UpdateConsentInfo(const ConsentRequest& request, UpdateCallback done);
  [[nodiscard]] bool IsConsentFormAvailable() const { return formAvailable_; }
  [[nodiscard]] ConsentStatus consentStatus() const { return status_; }
  [[nodiscard]] ConsentChoice choice() const { return choice_; }
  void LoadConsentForm(LoadCallback done);

  // The form on screen: the user's buttons, reachable for tests and tools.
  [[nodiscard]] bool IsFormShowing() const { return static_cast<bool>(formScreen_); }
  void Agree() { Answer(ConsentChoice::Agreed); }
  void Decline() { Answer(ConsentChoice::Declined); }
  void Dismiss() { Answer(ConsentChoice::None); }
  // Forgets the kept answer (a "reset consent" in settings, or a test).
  void Reset();

  [[nodiscard]] nlohmann::json DescribeState() const;

  void PollInput() override;

 private:
  friend class ConsentForm;
  void ShowForm(ConsentForm& form, ConsentForm::ShowCallback done);
  void Answer(ConsentChoice choice);
  void Later(std::function<void()> call);
  void KeepChoice();
  [[nodiscard]] bool RequiresConsent(const ConsentRequest& request) const;

  World& world_;
  KeyValueStore storage_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentChoice choice_ = ConsentChoice::None;
  bool formAvailable_ = false;
  int formsLoaded_ = 0;
  int formsShown_ = 0;
  Ref<SceneObject> formScreen_;
  ConsentForm::ShowCallback showDone_;
  std::vector<std::function<void()>> pending_;  // answers due at the next poll
};

}  // namespace engine
