// The one way a creation fails: a value or a failure that says why, and reading the value of a
// failure is refused rather than reading nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Result.h"

namespace engine::testing {
namespace {

Result<std::unique_ptr<int>> Made(bool works) {
  if (!works) {
    return Failure{"no int: raise the limit"};
  }
  return std::make_unique<int>(7);
}

TEST(Result, HoldsTheValueMadeOrTheFailureAndNeverBoth) {
  Result<std::unique_ptr<int>> made = Made(true);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.error(), "");
  EXPECT_EQ(**made, 7);
  const std::unique_ptr<int> taken = std::move(made).value();
  EXPECT_EQ(*taken, 7);

  const Result<std::unique_ptr<int>> failed = Made(false);
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "no int: raise the limit");
  EXPECT_THROW(static_cast<void>(failed.value()), std::bad_optional_access);

  const Result<void> done;
  EXPECT_TRUE(done);
  const Result<void> refused = Failure{"the disk is full"};
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the disk is full");
}

}  // namespace
}  // namespace engine::testing
