/*
 * Runs an httplib server on a background thread, so that tests can make real HTTP requests within
 * one process. The constructor registers the handlers, binds a free port and returns once the
 * server is running; the destructor releases slow answers, stops the server and joins the thread.
 * Handlers and the owning object share the Running state, whose flag the slow handler polls.
 */
#include "tests/platform/LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace engine::testing {

struct LoopbackServer::Running {
  httplib::Server server;
  int port = 0;
  // Atomic, because the test's thread sets it while a server thread reads it.
  std::atomic<bool> released = false;
  std::thread thread;
};

LoopbackServer::LoopbackServer() : running_(std::make_unique<Running>()) {
  httplib::Server& server = running_->server;
  server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("hello, player", "text/plain");
  });
  server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_content("broken", "text/plain");
  });
  server.Get("/moved",
             [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
  server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("file:///etc/hostname");
  });
  // Holds a plain pointer, which stays valid because the destructor joins the server thread before
  // Running is freed.
  server.Get("/slow", [running = running_.get()](const httplib::Request&, httplib::Response& response) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!running->released && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    response.set_content("late", "text/plain");
  });
  // Bound and listening before the thread starts: early connections wait in the backlog.
  running_->port = server.bind_to_any_port("127.0.0.1");
  running_->thread = std::thread([&server] { server.listen_after_bind(); });
  // A stop before the accept loop has begun would be ignored and the loop would never end.
  while (!server.is_running()) {
    std::this_thread::yield();
  }
}

LoopbackServer::~LoopbackServer() {
  // Comes first, because a slow request still waiting could hold up the join for as long as 10 s.
  Release();
  running_->server.stop();
  running_->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(running_->port) + path;
}

void LoopbackServer::Release() {
  running_->released = true;
}

}  // namespace engine::testing
