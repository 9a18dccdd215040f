/*
 * Keeps two lists, bindings that come from content and listeners added in code, and calls the
 * bindings first, then the listeners. Bindings hold the operation by name and look it up on each
 * raise, while listeners hold a callable and an optional liveness record of their owner. Reading,
 * writing and copying an event as a field touch the bindings alone, so listeners added in code are
 * neither saved nor copied.
 */
#include "engine/content/EditorEvent.h"

#include <algorithm>
#include <exception>

#include "engine/content/BoundOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

EditorEvent::Binding ReadBinding(const Json& binding, ReadContext& context) {
  const BoundOperation bound = BoundOperation::Read(binding, "an event binding", context);
  ReadContext::Step step(context, "argument");
  // A missing argument is read as null, so ReadOperationArgument decides in both cases whether the
  // operation accepts that.
  const Json argument = binding.contains("argument") ? binding.at("argument") : Json(nullptr);
  return {Ref<Component>(bound.target), bound.operation->name,
          ReadOperationArgument(argument, *bound.operation, context)};
}

}  // namespace

// Both overloads draw from one counter, so an id is not reused after its listener is removed.
int EditorEvent::AddListener(const Object& owner, std::function<void()> call) {
  listeners_.push_back({nextId_, owner.liveness(), std::move(call)});
  return nextId_++;
}

int EditorEvent::AddListener(std::function<void()> call) {
  listeners_.push_back({nextId_, nullptr, std::move(call)});
  return nextId_++;
}

void EditorEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void EditorEvent::RemoveAllListeners() {
  listeners_.clear();
}

void EditorEvent::Raise() const {
  // Copies, so that a listener may add or remove listeners (or bindings) while this raise runs.
  const std::vector<Binding> bindings = bindings_;
  // Because of the copy, a listener removed during the raise is still called this time, and one
  // added has to wait for the next.
  const std::vector<Listener> listeners = listeners_;
  for (const Binding& binding : bindings) {
    Component* target = binding.target.Get();
    if (!target) {
      continue;
    }
    if (!InvokeOperation(target->world(), *target, binding.operation, binding.argument)) {
      Log::Error("EditorEvent: " + target->TypeName() + " has no operation '" + binding.operation + "'",
                 target);
    }
  }
  for (const Listener& listener : listeners) {
    // Checked just before the call, so an owner destroyed by an earlier binding or listener of
    // this same raise is skipped too.
    if (listener.owner && !listener.owner->alive) {
      continue;
    }
    try {
      listener.call();
    } catch (const std::exception& error) {
      // One listener's exception is logged here so that the ones after it still run.
      Log::Error(std::string("EditorEvent: a listener failed: ") + error.what());
    }
  }
}

void FieldTraits<EditorEvent>::Read(const Json& value, EditorEvent& out, ReadContext& context) {
  if (!value.is_array()) {
    field_detail::Expected(context, "an array of event bindings", value);
  }
  // Collected apart and moved in at the end: a bad entry throws and leaves the event's earlier
  // bindings as they were.
  std::vector<EditorEvent::Binding> bindings;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ReadContext::Step step(context, i);
    bindings.push_back(ReadBinding(value[i], context));
  }
  out.bindings_ = std::move(bindings);
}

Json FieldTraits<EditorEvent>::Write(const EditorEvent& value, const WriteContext& context) {
  Json bindings = Json::array();
  for (const EditorEvent::Binding& binding : value.bindings_) {
    Json written = {{"target", context.Reference(binding.target.Get())}, {"operation", binding.operation}};
    // A dead or unset target is written as a null reference with no component name, since there is
    // no object left to ask for its type.
    if (const Component* target = binding.target.Get()) {
      written["component"] = target->TypeName();
    }
    if (!std::holds_alternative<std::monostate>(binding.argument)) {
      written["argument"] = WriteOperationArgument(binding.argument, context);
    }
    bindings.push_back(std::move(written));
  }
  return bindings;
}

void FieldTraits<EditorEvent>::Copy(const EditorEvent& from, EditorEvent& to, CopyContext& context) {
  std::vector<EditorEvent::Binding> bindings;
  for (const EditorEvent::Binding& binding : from.bindings_) {
    EditorEvent::Binding copied = binding;
    // The copy starts out pointing at the original's objects; these two steps move the target and
    // an object argument to their counterparts in the new tree.
    copied.target = BoundOperation::RemapTarget(binding.target, context);
    copied.argument = BoundOperation::RemapArgument(binding.argument, context);
    bindings.push_back(std::move(copied));
  }
  to.bindings_ = std::move(bindings);
}

}  // namespace engine
