#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Why a fallible creation did not happen, in words that tell the reader what to change ("no
// display: run with --headless or set DISPLAY"). The caller puts the "where" in front when it knows
// more (the file, the setting), so the message need not repeat it.
struct Failure {
  std::string message;
};

// The one way a creation that can fail says so: the value made, or a `Failure`. A function returns
// `Failure{"..."}` or the value; the caller tests it (`if (!result)`), reads `error()` to report it
// and takes the value with `*result` or `std::move(result).value()`. Reading the value of a failed
// result is a programming error and throws `std::bad_optional_access` rather than reading garbage.
// Content loading keeps its own error, `ContentError`, which also names the file and JSON path.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}                    // NOLINT(google-explicit-constructor)
  Result(Failure failure) : error_(std::move(failure.message)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Empty when the result holds a value.
  [[nodiscard]] const std::string& error() const { return error_; }

  [[nodiscard]] T& value() & { return value_.value(); }
  [[nodiscard]] const T& value() const& { return value_.value(); }
  [[nodiscard]] T&& value() && { return std::move(value_.value()); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::optional<T> value_;
  std::string error_;
};

// A fallible action with nothing to hand back (a write, a store): success, or a `Failure`.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure)
      : error_(std::move(failure.message)), failed_(true) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

}  // namespace engine
