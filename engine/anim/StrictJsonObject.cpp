/*
 * Rejects a value that is not an object, or one holding an unlisted key, while the reader is being
 * built, so later lookups work on an object whose keys are all listed. Absent keys are left to the
 * lookups. The value and the context are held by reference and must outlive the reader.
 */
#include "engine/anim/StrictJsonObject.h"

#include <algorithm>

namespace engine {

StrictJsonObject::StrictJsonObject(const Json& value, ReadContext& context,
                                   std::initializer_list<std::string_view> keys, std::string_view what)
    : value_(value), context_(context) {
  if (!value.is_object()) {
    context.Fail(std::string(what) + " (a JSON object)");
  }
  for (const auto& item : value.items()) {
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
      std::string known;
      for (const std::string_view key : keys) {
        known += (known.empty() ? "" : ", ") + std::string(key);
      }
      // Puts the unknown key on the path that the error reports.
      ReadContext::Step step(context, item.key());
      context.Fail("one of the keys " + known + " (\"" + item.key() + "\" is not one)");
    }
  }
}

bool StrictJsonObject::Has(std::string_view key) const {
  return value_.contains(key);
}

const Json& StrictJsonObject::Raw(std::string_view key) const {
  return value_.at(std::string(key));
}

void StrictJsonObject::FailAt(std::string_view key, const std::string& expected) const {
  ReadContext::Step step(context_, std::string(key));
  context_.Fail(expected);
}

}  // namespace engine
