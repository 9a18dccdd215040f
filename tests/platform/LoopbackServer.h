#pragma once

#include <memory>
#include <string>

namespace engine::testing {

// A real HTTP server on 127.0.0.1 with a few fixed answers:
//   /hello   200 "hello, player"        /broken  500 "broken"
//   /moved   302 to /hello              /to-file 302 to a file: URL
//   /slow    200 "late", but only once Release() is called (or after 10 s)
// Unknown paths get 404. The HTTP library stays in the source file: it is heavy to compile, and
// several test programs start a server.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const;
  void Release();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace engine::testing
