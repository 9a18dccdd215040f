#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace engine::testing {

// A real HTTP server on 127.0.0.1 with a few fixed answers:
//   /hello   200 "hello, player"        /broken  500 "broken"
//   /moved   302 to /hello              /to-file 302 to a file: URL
//   /slow    200 "late", but only once Release() is called (or after 10 s)
// Unknown paths get 404.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello, player", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("broken", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/hello");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/hostname");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!released_ && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      response.set_content("late", "text/plain");
    });
    // Bound and listening before the thread starts: early connections wait in the backlog.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop has begun would be ignored and the loop would never end.
    while (!server_.is_running()) {
      std::this_thread::yield();
    }
  }
  ~LoopbackServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Release() { released_ = true; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> released_ = false;
  std::thread thread_;
};

}  // namespace engine::testing
