#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Component;

// What the core asks of the types content has registered, without knowing content: the world's
// type registry implements it. A component type nobody registered has no name here and no
// operations.
class Reflection {
 public:
  using Operation = std::function<void(Component&)>;

  virtual ~Reflection() = default;

  // The name content files give the component's type; empty when it is not registered.
  [[nodiscard]] virtual std::string_view TypeNameOf(const Component& component) const = 0;
  // The registered operation `name` of the component's type, called without an argument; empty
  // when the type has no such operation.
  [[nodiscard]] virtual Operation FindOperation(const Component& component, std::string_view name) const = 0;
};

}  // namespace engine
