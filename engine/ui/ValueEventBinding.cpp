/*
 * Reads, calls, writes and copies the operations that content binds to a widget's value-changed
 * event. ReadAll checks each entry against the kind of value the event carries and settles whether
 * the operation gets that value or a fixed argument. Call relies on that decision and only
 * converts the value to the operation's argument type.
 */
#include "engine/ui/ValueEventBinding.h"

#include "engine/content/BoundOperation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

bool TakesValue(ArgumentKind argument, EventValueKind kind) {
  // An operation without an argument fits either event. A slider's value goes to no int or bool
  // operation, while a toggle's state converts to both.
  if (argument == ArgumentKind::None || argument == ArgumentKind::Float) {
    return true;
  }
  return kind == EventValueKind::Bool && (argument == ArgumentKind::Bool || argument == ArgumentKind::Int);
}

std::string ValueDescription(EventValueKind kind) {
  return kind == EventValueKind::Bool
             ? "a toggle's state (passed to a bool operation as it is, to an int or float one as 1 or 0)"
             : "a slider's value (passed to a float operation)";
}

ValueEventBinding ReadOne(const Json& binding, EventValueKind kind, ReadContext& context) {
  const BoundOperation bound = BoundOperation::Read(binding, "a value event binding", context);
  const OperationInfo& operation = *bound.operation;
  Component* target = bound.target;

  ValueEventBinding read;
  read.target = Ref<Component>(target);
  read.operation = operation.name;
  read.argumentKind = operation.argument;
  // A fixed argument makes the event's kind irrelevant, so TakesValue is not asked and passesValue
  // keeps its default of false.
  if (binding.contains("argument")) {
    ReadContext::Step step(context, "argument");
    read.argument = ReadOperationArgument(binding.at("argument"), operation, context);
    return read;
  }
  if (!TakesValue(operation.argument, kind)) {
    ReadContext::Step step(context, "operation");
    context.Fail("an operation that can take " + ValueDescription(kind) + ", or a fixed \"argument\"; " +
                 operation.name + " takes something else");
  }
  // An operation without an argument also leaves passesValue false; Call then hands over the
  // default-constructed argument.
  read.passesValue = operation.argument != ArgumentKind::None;
  return read;
}

}  // namespace

void ValueEventBinding::Call(bool value) const {
  if (!passesValue) {
    CallWith(argument);
  } else if (argumentKind == ArgumentKind::Bool) {
    CallWith(value);
  } else if (argumentKind == ArgumentKind::Int) {
    CallWith(value ? 1 : 0);
  } else {
    // Float is the one kind left here, since TakesValue admits no other for a toggle. A state of
    // true thus arrives as true, 1 or 1.0f, depending on the operation.
    CallWith(value ? 1.0f : 0.0f);
  }
}

void ValueEventBinding::Call(float value) const {
  // Needs no choice by kind: for a slider's event, ReadOne sets passesValue only when the
  // operation takes a float.
  CallWith(passesValue ? OperationArgument(value) : argument);
}

void ValueEventBinding::CallWith(const OperationArgument& value) const {
  Component* component = target.Get();
  if (!component) {
    return;
  }
  if (!InvokeOperation(component->world(), *component, operation, value)) {
    Log::Error("Value event: " + component->TypeName() + " has no operation '" + operation + "'", component);
  }
}

std::vector<ValueEventBinding> ValueEventBinding::ReadAll(const Json& value, EventValueKind kind,
                                                          ReadContext& context) {
  if (!value.is_array()) {
    field_detail::Expected(context, "an array of value event bindings", value);
  }
  std::vector<ValueEventBinding> bindings;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    bindings.push_back(ReadOne(value[i], kind, context));
  }
  return bindings;
}

Json ValueEventBinding::WriteAll(const std::vector<ValueEventBinding>& bindings,
                                 const WriteContext& context) {
  Json written = Json::array();
  for (const ValueEventBinding& binding : bindings) {
    Json entry = {{"target", context.Reference(binding.target.Get())}, {"operation", binding.operation}};
    // The type name comes from the live component, so the entry has no "component" once the target
    // is gone.
    if (const Component* target = binding.target.Get()) {
      entry["component"] = target->TypeName();
    }
    // Written only for a fixed argument, because ReadOne takes a missing "argument" to mean that
    // the event's value is passed.
    if (!binding.passesValue && binding.argumentKind != ArgumentKind::None) {
      entry["argument"] = WriteOperationArgument(binding.argument, context);
    }
    written.push_back(std::move(entry));
  }
  return written;
}

std::vector<ValueEventBinding> ValueEventBinding::CopyAll(const std::vector<ValueEventBinding>& bindings,
                                                          CopyContext& context) {
  std::vector<ValueEventBinding> copies;
  for (const ValueEventBinding& binding : bindings) {
    // The operation name and the passing mode carry over unchanged; the target and the argument
    // are then remapped through the copy context.
    ValueEventBinding copy = binding;
    copy.target = BoundOperation::RemapTarget(binding.target, context);
    copy.argument = BoundOperation::RemapArgument(binding.argument, context);
    copies.push_back(std::move(copy));
  }
  return copies;
}

}  // namespace engine
