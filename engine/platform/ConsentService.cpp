/*
 * Takes the user through advertising consent: an update sets the status and whether a form can be
 * had, a loaded form puts up its screen, and an answer given there is stored. Results reach
 * callbacks through one queue that PollInput drains, so no callback runs inside the call that
 * asked for it. Open restores an earlier answer and must come before the update that should take
 * it into account. The settings can make the update, the load or the show fail with a given
 * message.
 */
#include "engine/platform/ConsentService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceConfiguration.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr const char* kChoiceKey = "choice";

const char* StatusName(ConsentStatus status) {
  constexpr const char* kNames[] = {"unknown", "notRequired", "required", "obtained"};
  return kNames[static_cast<int>(status)];
}

// KeepChoice writes these names to storage and ChoiceNamed reads them back, so renaming one loses
// answers already saved. Their order follows the enum.
const char* ChoiceName(ConsentChoice choice) {
  constexpr const char* kNames[] = {"none", "agreed", "declined"};
  return kNames[static_cast<int>(choice)];
}

// Text that is neither answer reads as None, which leaves the user counted as not having answered.
ConsentChoice ChoiceNamed(const std::string& name) {
  if (name == ChoiceName(ConsentChoice::Agreed)) {
    return ConsentChoice::Agreed;
  }
  return name == ChoiceName(ConsentChoice::Declined) ? ConsentChoice::Declined : ConsentChoice::None;
}

// Null both when nothing is at that path and when the object there has no Button.
Button* ButtonAt(SceneObject& root, const char* name) {
  Transform* found = root.transform().Find(name);
  return found ? found->sceneObject().GetComponent<Button>() : nullptr;
}

}  // namespace

ConsentService::ConsentService(World& world) : world_(world), storage_(world) {}

ConsentService::~ConsentService() = default;

// Restores the choice alone; status_ becomes Obtained only with the next successful update.
void ConsentService::Open(const std::filesystem::path& dataFolder) {
  storage_.Open(dataFolder / kFolder);
  choice_ = ChoiceNamed(storage_.GetString(kChoiceKey));
}

void ConsentService::Later(std::function<void()> call) {
  pending_.push_back(std::move(call));
}

bool ConsentService::RequiresConsent(const ConsentRequest& request) const {
  const ConsentServiceSettings& settings = world_.System<ServiceConfiguration>().settings().consent;
  if (request.underAgeOfConsent) {
    return false;  // no consent can be asked of a child: ads stay non-personalised
  }
  const std::vector<std::string>& devices = request.debug.testDevices;
  const bool testDevice = !settings.deviceId.empty() &&
                          std::find(devices.begin(), devices.end(), settings.deviceId) != devices.end();
  // The debug region counts only on a listed device. With "EEA" regulated, a device region of "US"
  // and a debug region of "EEA", a listed device requires consent and another does not.
  const std::string& region =
      testDevice && !request.debug.debugRegion.empty() ? request.debug.debugRegion : settings.region;
  const std::vector<std::string>& regulated = settings.regionsRequiringConsent;
  return std::find(regulated.begin(), regulated.end(), region) != regulated.end();
}

void ConsentService::UpdateConsentInfo(const ConsentRequest& request, UpdateCallback done) {
  const ConsentServiceSettings& settings = world_.System<ServiceConfiguration>().settings().consent;
  if (world_.System<Reachability>().internetReachability() == NetworkAccess::None) {
    Later([done = std::move(done)] {
      done(ConsentError{kErrorNoNetwork, "no network: the consent information could not be updated"});
    });
    return;
  }
  if (!settings.infoUpdateError.empty()) {
    Later([done = std::move(done), message = settings.infoUpdateError] {
      done(ConsentError{kErrorInfoUpdate, message});
    });
    return;
  }
  const bool required = RequiresConsent(request);
  const bool available = settings.formAvailable;
  // `required` and `available` are taken at the time of the request, but choice_ is read when the
  // call runs, so an answer given in between counts. A stored answer of either kind gives
  // Obtained, whatever the region. The failing paths above leave status and availability as they
  // were.
  Later([this, done = std::move(done), required, available] {
    status_ = choice_ != ConsentChoice::None
                  ? ConsentStatus::Obtained
                  : (required ? ConsentStatus::Required : ConsentStatus::NotRequired);
    formAvailable_ = available;
    done(std::nullopt);
  });
}

void ConsentService::LoadConsentForm(LoadCallback done) {
  const ConsentServiceSettings& settings = world_.System<ServiceConfiguration>().settings().consent;
  // False until an update has succeeded with a form on offer, so an update has to come first.
  if (!formAvailable_) {
    Later([done = std::move(done)] {
      done(nullptr, ConsentError{kErrorFormUnavailable, "no consent form is available"});
    });
    return;
  }
  if (!settings.formLoadError.empty()) {
    Later([done = std::move(done), message = settings.formLoadError] {
      done(nullptr, ConsentError{kErrorFormLoad, message});
    });
    return;
  }
  auto form = std::make_shared<ConsentForm>(*this, ++formsLoaded_);
  // The queued call shares ownership, which keeps the form alive until the callback has received
  // it.
  Later([done = std::move(done), form] { done(form, std::nullopt); });
}

void ConsentService::ShowForm(ConsentForm& /*form*/, ConsentForm::ShowCallback done) {
  const ConsentServiceSettings& settings = world_.System<ServiceConfiguration>().settings().consent;
  // Moves `done` away, so a path that calls this must return straight after and not use `done`
  // again.
  const auto fail = [this, &done](int code, std::string message) {
    Later([done = std::move(done), code, message = std::move(message)] {
      done(ConsentError{code, message});
    });
  };
  if (!settings.formShowError.empty()) {
    fail(kErrorFormShow, settings.formShowError);
    return;
  }
  if (formScreen_) {
    fail(kErrorFormShow, "another consent form is on screen");
    return;
  }
  std::shared_ptr<SceneObject> screen;
  try {
    screen = AssetsOf(world_).Load<SceneObject>(settings.form);
  } catch (const ContentError& error) {
    fail(kErrorFormShow, error.what());
    return;
  }
  SceneObject& root = Instantiate(world_, *screen);
  world_.KeepAcrossScenes(root);
  Button* agree = ButtonAt(root, "Panel/Agree");
  Button* decline = ButtonAt(root, "Panel/Decline");
  Button* dismiss = ButtonAt(root, "Panel/Dismiss");
  if (!agree || !decline || !dismiss) {
    // The copy is already in the world, so it is removed here; otherwise an unusable form would
    // stay up across scene loads.
    world_.Destroy(root);
    fail(kErrorFormShow,
         settings.form +
             ": the consent form needs the Buttons \"Panel/Agree\", \"Panel/Decline\" and \"Panel/Dismiss\"");
    return;
  }
  agree->clicked().AddListener(root, [this] { Agree(); });
  decline->clicked().AddListener(root, [this] { Decline(); });
  dismiss->clicked().AddListener(root, [this] { Dismiss(); });
  formScreen_ = root;
  // A set showDone_ means that a showing awaits its outcome; Answer and PollInput both test it. It
  // is stored only after every check has passed.
  showDone_ = std::move(done);
  ++formsShown_;
}

void ConsentService::Answer(ConsentChoice choice) {
  // No showing is waiting, so a second press after an answer changes nothing.
  if (!showDone_) {
    return;
  }
  if (SceneObject* screen = formScreen_.Get()) {
    world_.Destroy(*screen);
  }
  formScreen_ = nullptr;
  // A dismissal skips this and keeps any earlier choice and status. Declining is an answer too, so
  // it also gives Obtained.
  if (choice != ConsentChoice::None) {
    choice_ = choice;
    status_ = ConsentStatus::Obtained;
    KeepChoice();
  }
  Later([done = std::move(showDone_)] { done(std::nullopt); });
  // A moved-from std::function has an unspecified value, so it is cleared explicitly for the test
  // at the top to work.
  showDone_ = nullptr;
}

void ConsentService::KeepChoice() {
  storage_.SetString(kChoiceKey, ChoiceName(choice_));
  static_cast<void>(storage_.Save());  // a failed save is logged by the store and kept pending
}

// Returns to the state before any update, so a form can be loaded again only after another one.
void ConsentService::Reset() {
  storage_.DeleteKey(kChoiceKey);
  static_cast<void>(storage_.Save());
  choice_ = ConsentChoice::None;
  status_ = ConsentStatus::Unknown;
  formAvailable_ = false;
}

// The vanished form is handled before the queue is drained, so its callback still runs in this
// same poll.
void ConsentService::PollInput() {
  if (showDone_ && !formScreen_) {
    Answer(ConsentChoice::None);  // the form went away without an answer: dismissed
  }
  std::vector<std::function<void()>> due;
  // Swapped out because a call may queue another, which would upset a loop over pending_ itself;
  // the new one waits for the next poll.
  due.swap(pending_);
  for (const std::function<void()>& call : due) {
    call();
  }
}

nlohmann::json ConsentService::DescribeState() const {
  return {{"status", StatusName(status_)},   {"choice", ChoiceName(choice_)},
          {"formAvailable", formAvailable_}, {"formShowing", IsFormShowing()},
          {"formsLoaded", formsLoaded_},     {"formsShown", formsShown_}};
}

}  // namespace engine
