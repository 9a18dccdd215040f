#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"

namespace engine {

// An event without arguments whose listeners are bound in content (a target component and the
// name of one of its registered operations, in order) or added in code. Raising calls them in
// order and skips any whose owning object has been destroyed.
//
// Content form: [{"target": "objectId", "component": "TypeName", "operation": "Name"}, ...]
class EditorEvent {
 public:
  struct Binding {
    Ref<Component> target;
    std::string operation;
    OperationArgument argument;
  };

  // Adds a listener owned by `owner`: skipped once the owner is destroyed. Returns an id.
  int AddListener(const Object& owner, std::function<void()> call);
  int AddListener(std::function<void()> call);  // lives until removed
  void RemoveListener(int id);
  void RemoveAllListeners();  // code-added listeners only, as bound ones belong to the content
  void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }

  void Raise() const;

  [[nodiscard]] const std::vector<Binding>& bindings() const { return bindings_; }
  [[nodiscard]] std::size_t listenerCount() const { return bindings_.size() + listeners_.size(); }

 private:
  friend struct FieldTraits<EditorEvent>;
  struct Listener {
    int id = 0;
    std::shared_ptr<Liveness> owner;  // null: not owned
    std::function<void()> call;
  };

  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

template <>
struct FieldTraits<EditorEvent> {
  static void Read(const Json& value, EditorEvent& out, ReadContext& context);
  static Json Write(const EditorEvent& value, const WriteContext& context);
  static void Copy(const EditorEvent& from, EditorEvent& to, CopyContext& context);
};

}  // namespace engine
