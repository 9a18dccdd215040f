#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

// The world's source of named input-axis values for the camera rig's aim axes. The input manager
// installs its own when it is made; game code may install another over it (touch look pads do).
// The latest installation still held answers. Each installation is held by whoever it calls into
// and goes with it, in any order, so the world never calls a provider whose owner is gone.
class AxisInput final : public WorldSystem {
 public:
  using Provider = std::function<float(std::string_view axisName)>;

  // Keeps one provider installed while it lives; Reset or destruction takes it out and uncovers
  // the one installed before it. It may outlive the world, and then does nothing.
  class Installation {
   public:
    Installation() = default;
    Installation(Installation&& other) noexcept;
    Installation& operator=(Installation&& other) noexcept;
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;
    ~Installation();

    void Reset();
    [[nodiscard]] bool installed() const;

   private:
    friend class AxisInput;
    struct Entry {
      std::uint64_t id;
      Provider provider;
    };
    using Stack = std::vector<Entry>;
    Installation(std::weak_ptr<Stack> stack, std::uint64_t id) : stack_(std::move(stack)), id_(id) {}

    std::weak_ptr<Stack> stack_;
    std::uint64_t id_ = 0;
  };

  explicit AxisInput(World& world);

  // The value of the named axis from the latest installed provider; 0 when there is none.
  [[nodiscard]] float Get(std::string_view axisName) const;
  [[nodiscard]] Installation Install(Provider provider);

 private:
  std::shared_ptr<Installation::Stack> stack_ = std::make_shared<Installation::Stack>();
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
