#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldContext.h"
#include "engine/content/FieldTraits.h"

namespace engine {

// One JSON object of an animation content file, read strictly: a key that is not listed is an
// error, values are read with the field rules of FieldTraits, and every error names the file and
// the JSON path of the offending value.
class StrictJsonObject {
 public:
  // `what` says what the object is ("a state", "a clip") for the error when it is not an object.
  StrictJsonObject(const Json& value, ReadContext& context, std::initializer_list<std::string_view> keys,
                   std::string_view what);

  [[nodiscard]] bool Has(std::string_view key) const;
  [[nodiscard]] const Json& Raw(std::string_view key) const;  // the value of a key that is present
  [[nodiscard]] ReadContext& context() const { return context_; }

  // Fails with `expected` at this object when the key is absent.
  template <class T>
  [[nodiscard]] T Required(std::string_view key, std::string_view expected) const {
    if (!Has(key)) {
      context_.Fail(std::string("a \"") + std::string(key) + "\" key" + (expected.empty() ? "" : ": ") +
                    std::string(expected));
    }
    return Read<T>(key);
  }

  template <class T>
  [[nodiscard]] T Optional(std::string_view key, T fallback) const {
    return Has(key) ? Read<T>(key) : fallback;
  }

  // Fails at `key` (inside this object) with `expected`.
  [[noreturn]] void FailAt(std::string_view key, const std::string& expected) const;

 private:
  template <class T>
  T Read(std::string_view key) const {
    ReadContext::Step step(context_, std::string(key));
    T value{};
    FieldTraits<T>::Read(Raw(key), value, context_);
    return value;
  }

  const Json& value_;
  ReadContext& context_;
};

}  // namespace engine
