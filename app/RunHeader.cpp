/*
 * Converts a recording's header to JSON and back, checking it strictly on the way in. FromJson
 * settles the format number before it looks at other members, then takes them one by one and
 * throws at the first that is missing or wrong. Store values are checked for type and range here,
 * so a bad one is refused before the header is returned.
 */
#include "app/RunHeader.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace varnhold_app {
namespace {

using Json = nlohmann::json;

// The result refers into `json` and must not outlive it. A member that is present but null counts
// as found; the callers' type checks refuse it.
const Json& Member(const Json& json, const char* name) {
  const auto found = json.find(name);
  if (found == json.end()) {
    throw std::runtime_error(std::string("the header has no \"") + name + "\"");
  }
  return *found;
}

std::string StringMember(const Json& json, const char* name) {
  const Json& value = Member(json, name);
  if (!value.is_string()) {
    throw std::runtime_error(std::string("the header's \"") + name + "\" is not a string");
  }
  return value.get<std::string>();
}

// The store keeps 32-bit integers and floats: a larger value would come back as another number.
bool FitsTheStore(const Json& value) {
  // Must come before the integer test, which also holds for unsigned numbers: a value above the
  // 64-bit signed range would otherwise be read as a different number. 2147483647 passes,
  // 2147483648 does not.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  }
  // Only the range is checked, not the precision: 0.1 passes although a float rounds it, while
  // 1e39 is refused.
  if (value.is_number_float()) {
    return std::abs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
  }
  return true;
}

}  // namespace

Json RunHeader::ToJson() const {
  // A store that was never set is null and is written as an empty object, because FromJson accepts
  // nothing but an object there.
  return {{"recording", kFormat},
          {"engineVersion", engineVersion},
          {"contentHash", contentHash},
          {"scene", scene},
          {"seed", seed},
          {"frameTime", frameTime},
          {"input", input},
          {"store", store.is_object() ? store : Json::object()}};
}

RunHeader RunHeader::FromJson(const Json& json) {
  if (!json.is_object() || !json.contains("recording")) {
    throw std::runtime_error("the first line is not a recording's header (no \"recording\" member)");
  }
  // Checked first, so that another layout is reported as an unknown format and not as some missing
  // member.
  if (json["recording"] != kFormat) {
    throw std::runtime_error("recording format " + json["recording"].dump() +
                             " is not known; this build reads " + std::to_string(kFormat));
  }
  RunHeader header;
  header.engineVersion = StringMember(json, "engineVersion");
  header.contentHash = StringMember(json, "contentHash");
  header.scene = StringMember(json, "scene");
  header.input = StringMember(json, "input");
  const Json& seed = Member(json, "seed");
  // Parsed JSON text yields an unsigned number only for whole numbers without a sign or decimal
  // point, so -1 and 1.0 are both refused.
  if (!seed.is_number_unsigned()) {
    throw std::runtime_error("the header's \"seed\" is not a whole number of 0 or more");
  }
  header.seed = seed.get<std::uint64_t>();
  // The float nearest to 1/3 is about 0.33333334, slightly above the double 1/3, so comparing as
  // doubles would refuse the upper limit itself. The negated comparisons also refuse NaN, for
  // which every ordering test is false.
  const Json& frameTime = Member(json, "frameTime");
  // Compared as floats: a frame time of 1/3 s is written as the float nearest to it.
  if (!frameTime.is_number() || !(frameTime.get<float>() >= static_cast<float>(kMinFrameTime)) ||
      !(frameTime.get<float>() <= static_cast<float>(kMaxFrameTime))) {
    throw std::runtime_error("the header's \"frameTime\" is not a number of seconds from " +
                             std::to_string(kMinFrameTime) + " to " + std::to_string(kMaxFrameTime));
  }
  header.frameTime = frameTime.get<float>();
  if (header.input != "" && header.input != "pc" && header.input != "mobile") {
    throw std::runtime_error("the header's \"input\" is \"" + header.input + "\", not pc, mobile or empty");
  }
  const Json& store = Member(json, "store");
  if (!store.is_object()) {
    throw std::runtime_error("the header's \"store\" is not an object");
  }
  // Booleans, nulls, arrays and nested objects are refused. An empty store passes.
  for (const auto& [key, value] : store.items()) {
    if (!value.is_number() && !value.is_string()) {
      throw std::runtime_error("the header's store value \"" + key + "\" is not a number or a string");
    }
    if (!FitsTheStore(value)) {
      throw std::runtime_error(
          "the header's store value \"" + key + "\" is " + value.dump() +
          ", which the store cannot hold (integers are 32-bit, floats single precision)");
    }
  }
  header.store = store;
  return header;
}

}  // namespace varnhold_app
