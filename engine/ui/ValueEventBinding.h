#pragma once

#include <string>
#include <vector>

#include "engine/content/FieldContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"

namespace engine {

// What a widget's value-changed event hands its bound operations.
enum class EventValueKind { Bool, Float };

// One operation bound in content to a value-changed event (a toggle's or a slider's):
//   {"target": "objectId", "component": "TypeName", "operation": "Name", "argument": ...}
// "component" is optional (the first component of the object with that operation is taken).
// Without "argument" the operation receives the event's value: a float operation gets a slider's
// value, a float or int operation gets a toggle's state as 1 or 0; an operation without an argument
// is just called. With "argument" that fixed value is passed instead, whatever the event's value.
struct ValueEventBinding {
  Ref<Component> target;
  std::string operation;
  bool passesValue = false;
  ArgumentKind argumentKind = ArgumentKind::None;  // what the operation takes
  OperationArgument argument;                      // the fixed argument when !passesValue

  // Calls the operation (through World::Guarded); skipped when the target has been destroyed.
  void Call(bool value) const;
  void Call(float value) const;

  // Strict: an unknown target, type or operation, or an operation that cannot take the event's
  // value, fails with the file, the JSON path and what was expected.
  static std::vector<ValueEventBinding> ReadAll(const Json& value, EventValueKind kind, ReadContext& context);
  static Json WriteAll(const std::vector<ValueEventBinding>& bindings, const WriteContext& context);
  static std::vector<ValueEventBinding> CopyAll(const std::vector<ValueEventBinding>& bindings,
                                                CopyContext& context);

 private:
  void CallWith(const OperationArgument& argument) const;
};

}  // namespace engine
