#pragma once

#include <memory>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/ConsentRecords.h"

// Asks the consent service for the consent information at creation and, while consent is
// required, loads and shows the consent form, loading it again after each dismissal. Any consent
// error is logged as an error and ends the flow for this scene. The service's answers reach a
// destroyed manager no more.
class ConsentManager : public engine::Component {
 public:
  std::shared_ptr<engine::ConsentForm> _consentForm;  // the form last loaded; none until then

  static void Reflect(engine::TypeBuilder<ConsentManager>& type);

  void OnConsentInfoUpdated(const engine::ConsentResult& error);
  void OnLoadConsentForm(const std::shared_ptr<engine::ConsentForm>& form,
                         const engine::ConsentResult& error);
  void OnShowForm(const engine::ConsentResult& error);
  void LoadForm();

  void OnBegin() override;

 private:
  [[nodiscard]] bool LogIfFailed(const engine::ConsentResult& error) const;
};
