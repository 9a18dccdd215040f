/*
 * Keeps a stack of axis providers and asks the topmost for values. Install pushes an entry and
 * returns a handle with its id and a weak pointer to the stack; resetting or destroying the handle
 * erases that entry. Once the stack is gone, the handle does nothing.
 */
#include "engine/core/AxisInput.h"

#include <algorithm>
#include <utility>

namespace engine {

AxisInput::Installation::Installation(Installation&& other) noexcept
    : stack_(std::move(other.stack_)), id_(std::exchange(other.id_, 0)) {}

AxisInput::Installation& AxisInput::Installation::operator=(Installation&& other) noexcept {
  if (this != &other) {
    Reset();
    stack_ = std::move(other.stack_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

AxisInput::Installation::~Installation() {
  Reset();
}

void AxisInput::Installation::Reset() {
  if (const std::shared_ptr<Stack> stack = stack_.lock()) {
    // Matching by id allows any order: of ids 1, 2 and 3, resetting 2 leaves 3 answering.
    std::erase_if(*stack, [this](const Entry& entry) { return entry.id == id_; });
  }
  stack_.reset();
  id_ = 0;
}

bool AxisInput::Installation::installed() const {
  const std::shared_ptr<Stack> stack = stack_.lock();
  return stack &&
         std::any_of(stack->begin(), stack->end(), [this](const Entry& entry) { return entry.id == id_; });
}

AxisInput::AxisInput(World&) {}

float AxisInput::Get(std::string_view axisName) const {
  if (stack_->empty()) {
    return 0.0f;
  }
  // A copy: the provider may take itself out while it answers.
  const Provider provider = stack_->back().provider;
  // An empty provider on top yields 0; those below are not tried.
  return provider ? provider(axisName) : 0.0f;
}

AxisInput::Installation AxisInput::Install(Provider provider) {
  stack_->push_back({++lastId_, std::move(provider)});
  return Installation(stack_, lastId_);
}

}  // namespace engine
