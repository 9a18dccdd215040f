#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/platform/WebRequest.h"

namespace engine {

class WebTransfer;
class World;

// HTTP GET without blocking the frame: libcurl's multi interface, advanced once per frame in the
// input step (so that a request done this frame is seen by the same frame's updates and
// routines), never waiting on the network. Transfers time out on real time, not game time.
// Only http and https URLs are accepted, also when following redirects.
class WebRequestSystem : public WorldSystem {
 public:
  static constexpr float kDefaultTimeout = 30.0f;  // seconds of real time, 0..kMaxTimeout, 0 = no limit
  static constexpr float kMaxTimeout = 86400.0f;   // seconds

  explicit WebRequestSystem(World& world);
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  // Starts a GET of `url`; the transfer begins at the next poll. A URL that is not http or https,
  // or a timeout outside 0..kMaxTimeout, gives a request that is done at once with a connection
  // error saying why (also logged as an error).
  [[nodiscard]] std::shared_ptr<WebRequest> Get(std::string url, float timeout = kDefaultTimeout);

  // Airplane mode by hand (--offline): while set, every new request fails at once with a
  // connection error, as it would on a device without a network.
  void SetOffline(bool offline) { offline_ = offline; }
  [[nodiscard]] bool offline() const { return offline_; }

  // For deterministic runs (headless, fixed frame time): each poll then waits until every
  // transfer under way has ended, within its own timeout, so that a request ends on the same frame
  // in every run of the same input. A request without a timeout may then hold the run for good.
  void SetWaitsForTransfers(bool waits) { waitsForTransfers_ = waits; }

  // Transfers still running.
  [[nodiscard]] std::size_t runningCount() const { return transfers_.size(); }

  void PollInput() override;

 private:
  void DropAbandoned();
  void FinishCompleted();
  void FailAll(const std::string& reason);
  void Remove(std::size_t index);

  bool offline_ = false;
  bool waitsForTransfers_ = false;
  void* multi_ = nullptr;  // CURLM, kept opaque to keep libcurl's header out of game code
  std::vector<std::unique_ptr<WebTransfer>> transfers_;
};

}  // namespace engine
