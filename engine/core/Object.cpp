/*
 * Ties the liveness flag that weak references check to the object's lifetime.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : liveness_(std::make_shared<Liveness>()) {}

Object::~Object() {
  liveness_->alive = false;
}

}  // namespace engine
