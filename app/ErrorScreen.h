#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace varnhold_app {

// In a window, the errors the log gets once the run is going, shown over the picture: a player
// sees why the level is empty or black instead of a silent window. Made before the first frame;
// the panel appears with the first error, keeps the last few and lasts across scene switches.
// The game goes on underneath.
class ErrorScreen final : public engine::WorldSystem {
 public:
  static constexpr std::size_t kShownLines = 8;
  static constexpr int kSortingOrder = 32000;  // above every canvas of the content

  explicit ErrorScreen(engine::World& world);
  ~ErrorScreen() override;
  ErrorScreen(const ErrorScreen&) = delete;
  ErrorScreen& operator=(const ErrorScreen&) = delete;

  void EndFrame() override;

 private:
  void Show();
  [[nodiscard]] engine::Text& CreatePanel();

  engine::World& world_;
  int sinkId_ = 0;
  std::mutex mutex_;  // the log may be written from any thread
  std::vector<std::string> arrived_;
  std::vector<std::string> shown_;
  engine::Ref<engine::Text> message_;
};

}  // namespace varnhold_app
