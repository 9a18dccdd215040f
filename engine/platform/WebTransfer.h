#pragma once

#include <curl/curl.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/WebRequest.h"

namespace engine {

// The libcurl side of one WebRequest: an easy handle set up for a GET of the request's URL, and
// the response gathered so far. Owned by WebRequestSystem while the transfer runs.
class WebTransfer {
 public:
  explicit WebTransfer(std::shared_ptr<WebRequest> request);
  ~WebTransfer();
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  // Null when libcurl could not set the transfer up; the request is then already finished.
  [[nodiscard]] CURL* handle() const { return easy_; }
  // Aborted by the game, or held by nobody but the system.
  [[nodiscard]] bool Abandoned() const { return request_->IsDone() || request_.use_count() == 1; }
  // Fills the request in from libcurl's verdict on the transfer.
  void Finish(CURLcode code);
  // Fills the request in when the transfer cannot go on for a reason outside it.
  void Fail(const std::string& reason);

 private:
  [[nodiscard]] bool Configure();
  [[nodiscard]] std::string DescribeFailure(CURLcode code) const;
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* transfer);

  std::shared_ptr<WebRequest> request_;
  CURL* easy_ = nullptr;
  std::string body_;
  std::string statusLine_;  // "HTTP/1.1 404 Not Found" of the last response, without line end
  std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
};

}  // namespace engine
