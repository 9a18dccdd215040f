/*
 * Moves, destroys and resumes a coroutine through its one owning handle.
 */
#include "engine/core/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

void Routine::Resume() {
  if (done()) {
    return;
  }
  handle_.resume();
  // Taking the error out of the promise first means it is rethrown only once.
  if (auto error = std::exchange(handle_.promise().error, nullptr)) {
    std::rethrow_exception(error);
  }
}

}  // namespace engine
