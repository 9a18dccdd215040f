#pragma once

#include <functional>

#include "engine/platform/ConsentRecords.h"

namespace engine {

class ConsentService;

// A consent form loaded by the ConsentService. It can be shown once: the user agrees, declines
// or dismisses it, and Show's callback hears the outcome (nothing on success). Showing it again
// reports an error; load a new one instead. Must not outlive the world of its service.
class ConsentForm {
 public:
  using ShowCallback = std::function<void(const ConsentResult&)>;

  ConsentForm(ConsentService& service, int id) : service_(service), id_(id) {}

  void Show(ShowCallback done);

  [[nodiscard]] int id() const { return id_; }
  [[nodiscard]] bool used() const { return used_; }

 private:
  ConsentService& service_;
  int id_ = 0;
  bool used_ = false;
};

}  // namespace engine
