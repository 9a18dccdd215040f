/*
 * Drives the consent flow as a chain of service callbacks: the information update leads to
 * LoadForm(), the loaded form is shown if consent is required, and its dismissal loads the next
 * one. The chain ends when no form is available, when the status is no longer Required, or at an
 * error. Each callback captures an engine::Ref and checks it, since an answer can arrive after the
 * component is gone.
 */
#include "frontend/ConsentManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ConsentService.h"

void ConsentManager::Reflect(engine::TypeBuilder<ConsentManager>& type) {
  type.Name("ConsentManager").Operation("LoadForm", &ConsentManager::LoadForm);
}

void ConsentManager::OnBegin() {
  engine::ConsentRequest request;
  request.underAgeOfConsent = false;
  request.debug.debugRegion = "EEA";
  request.debug.testDevices = {};
  world().System<engine::ConsentService>().UpdateConsentInfo(
      request, [self = engine::Ref<ConsentManager>(this)](const engine::ConsentResult& error) {
        if (ConsentManager* manager = self.Get()) {
          manager->OnConsentInfoUpdated(error);
        }
      });
}

// A result that holds a value is a failure, so true tells the caller to stop; an empty result logs
// nothing.
bool ConsentManager::LogIfFailed(const engine::ConsentResult& error) const {
  if (error) {
    engine::Log::Error("Consent: " + error->message, this);
  }
  return error.has_value();
}

void ConsentManager::OnConsentInfoUpdated(const engine::ConsentResult& error) {
  if (LogIfFailed(error)) {
    return;
  }
  if (world().System<engine::ConsentService>().IsConsentFormAvailable()) {
    LoadForm();
  }
}

void ConsentManager::LoadForm() {
  world().System<engine::ConsentService>().LoadConsentForm(
      [self = engine::Ref<ConsentManager>(this)](const std::shared_ptr<engine::ConsentForm>& form,
                                                 const engine::ConsentResult& error) {
        if (ConsentManager* manager = self.Get()) {
          manager->OnLoadConsentForm(form, error);
        }
      });
}

void ConsentManager::OnLoadConsentForm(const std::shared_ptr<engine::ConsentForm>& form,
                                       const engine::ConsentResult& error) {
  if (LogIfFailed(error)) {
    return;
  }
  // The member shares ownership of the form, so it lives on after this callback returns; each
  // successful load replaces the one before.
  _consentForm = form;
  if (world().System<engine::ConsentService>().consentStatus() == engine::ConsentStatus::Required) {
    _consentForm->Show([self = engine::Ref<ConsentManager>(this)](const engine::ConsentResult& showError) {
      if (ConsentManager* manager = self.Get()) {
        manager->OnShowForm(showError);
      }
    });
  }
}

void ConsentManager::OnShowForm(const engine::ConsentResult& error) {
  if (LogIfFailed(error)) {
    return;
  }
  // The new load makes OnLoadConsentForm() check the status again: still Required shows the form
  // once more, anything else keeps it without showing it.
  LoadForm();
}
