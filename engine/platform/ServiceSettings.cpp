/*
 * Registers the fields of the settings structs under their JSON names and builds a checked
 * ServiceSettings from a document. Read first fills the structs through the field traits, then
 * checks what the field types alone cannot express: numeric ranges and the names and ids of ad
 * units. ReadContext::Step objects mark the place in the document while they are in scope, so
 * their lifetimes decide which path an error names.
 */
#include "engine/platform/ServiceSettings.h"

#include <algorithm>

#include "engine/content/FieldContext.h"
#include "engine/platform/WebRequestSystem.h"

namespace engine {
namespace {

// Both ends are allowed. A fillRate of 1.5 against 0 to 1 fails with "a number from 0.000000 to
// 1.000000, found 1.500000".
void RequireRange(ReadContext& context, const std::string& key, float value, float low, float high) {
  // Written as a negation so that NaN is refused as well: each comparison with NaN is false, which
  // makes the whole condition true.
  if (!(value >= low && value <= high)) {
    ReadContext::Step step(context, key);
    context.Fail("a number from " + std::to_string(low) + " to " + std::to_string(high) + ", found " +
                 std::to_string(value));
  }
}

void CheckAds(const AdServiceSettings& ads, ReadContext& context) {
  ReadContext::Step step(context, "ads");
  RequireRange(context, "initialisationLatency", ads.initialisationLatency, 0, 3600);
  RequireRange(context, "loadLatency", ads.loadLatency, 0, 3600);
  RequireRange(context, "fillRate", ads.fillRate, 0, 1);
  RequireRange(context, "displayFailureRate", ads.displayFailureRate, 0, 1);
  RequireRange(context, "rewardedLength", ads.rewardedLength, 0.1f, 3600);
  for (std::size_t i = 0; i < ads.adUnits.size(); ++i) {
    const AdUnit& unit = ads.adUnits[i];
    const auto sameName = [&unit](const AdUnit& other) { return other.name == unit.name; };
    // The count includes the unit itself, so a name of its own gives 1, while two units sharing a
    // name give 2 each and the first of them is reported. Ids are only required to be non-empty,
    // not unique.
    if (unit.name.empty() || unit.id.empty() ||
        std::count_if(ads.adUnits.begin(), ads.adUnits.end(), sameName) > 1) {
      ReadContext::Step unitStep(context, "adUnits");
      ReadContext::Step index(context, i);
      context.Fail("an ad unit with a name of its own and an id");
    }
  }
}

}  // namespace

// The strings in the Reflect methods are the keys of the settings file. Renaming one breaks
// existing files, and the keys that CheckAds and Read repeat for their error paths have to change
// with it.
void HouseAd::Reflect(TypeBuilder<HouseAd>& type) {
  type.Name("HouseAd").Field("picture", &HouseAd::picture).Field("caption", &HouseAd::caption);
}

void AdUnit::Reflect(TypeBuilder<AdUnit>& type) {
  type.Name("AdUnit").Field("name", &AdUnit::name).Field("id", &AdUnit::id).Field("format", &AdUnit::format);
}

void AdServiceSettings::Reflect(TypeBuilder<AdServiceSettings>& type) {
  type.Name("AdServiceSettings")
      .Field("sdkKey", &AdServiceSettings::sdkKey)
      .Field("adUnits", &AdServiceSettings::adUnits)
      .Field("initialisationLatency", &AdServiceSettings::initialisationLatency)
      .Field("loadLatency", &AdServiceSettings::loadLatency)
      .Field("fillRate", &AdServiceSettings::fillRate)
      .Field("displayFailureRate", &AdServiceSettings::displayFailureRate)
      .Field("rewardedLength", &AdServiceSettings::rewardedLength)
      .Field("rewardLabel", &AdServiceSettings::rewardLabel)
      .Field("rewardAmount", &AdServiceSettings::rewardAmount)
      .Field("overlay", &AdServiceSettings::overlay)
      .Field("houseAds", &AdServiceSettings::houseAds);
}

// The pointer refers to an element of adUnits, so it must not be kept across a change to that
// vector. In settings that came from Read the names are unique, so the first match is the only
// one.
const AdUnit* AdServiceSettings::FindUnitNamed(const std::string& name) const {
  const auto found =
      std::find_if(adUnits.begin(), adUnits.end(), [&](const AdUnit& unit) { return unit.name == name; });
  return found == adUnits.end() ? nullptr : &*found;
}

// Both parts must match: an id that exists only under the other format gives nullptr.
const AdUnit* AdServiceSettings::FindUnit(AdFormat format, const std::string& id) const {
  const auto found = std::find_if(adUnits.begin(), adUnits.end(),
                                  [&](const AdUnit& unit) { return unit.format == format && unit.id == id; });
  return found == adUnits.end() ? nullptr : &*found;
}

void ConsentServiceSettings::Reflect(TypeBuilder<ConsentServiceSettings>& type) {
  type.Name("ConsentServiceSettings")
      .Field("region", &ConsentServiceSettings::region)
      .Field("regionsRequiringConsent", &ConsentServiceSettings::regionsRequiringConsent)
      .Field("deviceId", &ConsentServiceSettings::deviceId)
      .Field("formAvailable", &ConsentServiceSettings::formAvailable)
      .Field("form", &ConsentServiceSettings::form)
      .Field("infoUpdateError", &ConsentServiceSettings::infoUpdateError)
      .Field("formLoadError", &ConsentServiceSettings::formLoadError)
      .Field("formShowError", &ConsentServiceSettings::formShowError);
}

void ConnectivitySettings::Reflect(TypeBuilder<ConnectivitySettings>& type) {
  type.Name("ConnectivitySettings")
      .Field("probeAddress", &ConnectivitySettings::probeAddress)
      .Field("timeout", &ConnectivitySettings::timeout);
}

void ServiceSettings::Reflect(TypeBuilder<ServiceSettings>& type) {
  type.Name("ServiceSettings")
      .Field("ads", &ServiceSettings::ads)
      .Field("consent", &ServiceSettings::consent)
      .Field("connectivity", &ServiceSettings::connectivity);
}

ServiceSettings ServiceSettings::Read(World& world, const Json& document, const std::string& file) {
  ReadContext context(world, file);
  ServiceSettings settings;
  FieldTraits<ServiceSettings>::Read(document, settings, context);
  // The checks look at the filled struct, so they have to follow the field read. The "ads" step
  // ends when CheckAds returns, before the "connectivity" step below opens, which keeps the two
  // paths from nesting.
  CheckAds(settings.ads, context);
  ReadContext::Step step(context, "connectivity");
  // The upper limit is the one WebRequestSystem::Get applies, so a timeout accepted here is not
  // refused later when a request is made with it.
  RequireRange(context, "timeout", settings.connectivity.timeout, 0, WebRequestSystem::kMaxTimeout);
  return settings;
}

}  // namespace engine
