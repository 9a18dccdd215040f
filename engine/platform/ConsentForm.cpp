/*
 * Passes a form's first showing to the service and marks it used beforehand, so even a failed
 * showing spends the form.
 */
#include "engine/platform/ConsentForm.h"

#include "engine/platform/ConsentService.h"

namespace engine {

void ConsentForm::Show(ShowCallback done) {
  if (used_) {
    service_.Later([done = std::move(done)] {
      done(ConsentError{ConsentService::kErrorFormUsed,
                        "this consent form has been shown already; load a new one"});
    });
    return;
  }
  used_ = true;
  service_.ShowForm(*this, std::move(done));
}

}  // namespace engine
