#pragma once

#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// The start countdown of a level: whole seconds, then "BEGIN" for a second, then GO and the
// display goes away. Runs once, from creation, on the scaled clock.
class CountDownController : public engine::Component {
 public:
  int countdownTime = 0;  // whole seconds to count, >= 0
  engine::Ref<engine::Text> countdownDisplay;
  engine::EditorEvent GO;  // raised when the countdown ends

  static void Reflect(engine::TypeBuilder<CountDownController>& type);

  engine::Routine countdownToStart();

  void OnBegin() override;

 private:
  void Show(const std::string& text);
};
