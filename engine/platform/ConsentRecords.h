#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the user stands on advertising consent.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// The user's answer on the consent form, once given.
enum class ConsentChoice { None, Agreed, Declined };

// Settings for trying the consent flow: `debugRegion` ("EEA", say) stands in for the device's
// region, but only on a device listed in `testDevices`.
struct ConsentDebugOptions {
  std::string debugRegion;
  std::vector<std::string> testDevices;
};

// What the game sends with a consent information update.
struct ConsentRequest {
  bool underAgeOfConsent = false;
  ConsentDebugOptions debug;
};

// Why a consent step failed: a code (ConsentService::kError...) and words.
struct ConsentError {
  int code = 0;
  std::string message;
};

// Nothing on success.
using ConsentResult = std::optional<ConsentError>;

}  // namespace engine
