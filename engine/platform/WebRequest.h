#pragma once

#include <string>
#include <utility>

namespace engine {

enum class WebRequestResult {
  InProgress,
  Success,          // a response with a status below 400
  ConnectionError,  // no usable response: refused URL, failed name look-up, refused connection,
                    // time-out, broken transfer, aborted
  ProtocolError,    // the server answered with a status of 400 or more
};

// One HTTP GET, made by WebRequestSystem::Get and filled in by that system as the transfer
// proceeds; game code only reads it. A routine waits for it without blocking the frame, and the
// wait does not depend on the game clock, so it also ends while the game is paused:
//   std::shared_ptr<WebRequest> request = world().System<WebRequestSystem>().Get(url);
//   const WebRequest* running = request.get();
//   const WaitUntil done{[running] { return running->IsDone(); }};
//   co_await done;
// (A named awaiter whose condition owns nothing: GCC 12 destroys the captures of a temporary
// awaiter twice, and a shared_ptr captured there loses a reference it never had.)
//   if (request->error().empty()) { ... request->text() ... }
// The system keeps the request alive while it runs; one that nobody else holds any more is
// abandoned at the next poll.
class WebRequest {
 public:
  WebRequest(std::string url, float timeout) : url_(std::move(url)), timeout_(timeout) {}

  [[nodiscard]] const std::string& url() const { return url_; }
  [[nodiscard]] float timeout() const { return timeout_; }  // seconds of real time, 0 = no limit
  [[nodiscard]] WebRequestResult result() const { return result_; }
  [[nodiscard]] bool IsDone() const { return result_ != WebRequestResult::InProgress; }
  // The last HTTP status received (after redirects), 0 when no response arrived.
  [[nodiscard]] long responseCode() const { return responseCode_; }
  // The response body received, as it came.
  [[nodiscard]] const std::string& text() const { return text_; }
  // Empty on success; otherwise what went wrong and with which URL, e.g. "HTTP/1.1 404 Not
  // Found" or "Cannot connect to destination host (http://...): ...".
  [[nodiscard]] const std::string& error() const { return error_; }

  // Ends a running request at once with a connection error; its transfer stops at the next poll.
  void Abort();

 private:
  friend class WebTransfer;
  friend class WebRequestSystem;
  // Only the first call counts: a request finishes once.
  void Finish(WebRequestResult result, long responseCode, std::string text, std::string error);

  std::string url_;
  float timeout_ = 0;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long responseCode_ = 0;
  std::string text_;
  std::string error_;
};

}  // namespace engine
