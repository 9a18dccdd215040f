/*
 * Carries one WebRequest through one libcurl easy handle. The constructor configures the handle,
 * the callbacks gather the body and the latest status line while the transfer runs, and Finish or
 * Fail passes the outcome to the request. libcurl holds raw pointers to this object and its error
 * buffer, so the object must stay at one address while the handle lives.
 */
#include "engine/platform/WebTransfer.h"

#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr long kMaxRedirects = 10;
constexpr const char* kUserAgent = "Varnhold/0.1";

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace

WebTransfer::WebTransfer(std::shared_ptr<WebRequest> request)
    : request_(std::move(request)), easy_(curl_easy_init()) {
  // On failure easy_ ends up null, which is how WebRequestSystem::Get recognises it and what keeps
  // the destructor from a second cleanup.
  if (!easy_ || !Configure()) {
    Fail("Cannot set up the request");
    if (easy_) {
      curl_easy_cleanup(easy_);
      easy_ = nullptr;
    }
  }
}

WebTransfer::~WebTransfer() {
  if (easy_) {
    curl_easy_cleanup(easy_);
  }
}

bool WebTransfer::Configure() {
  // Seconds become whole milliseconds: 0.5 gives 500, and 0 stays 0, which libcurl takes as no
  // limit. The largest accepted timeout, 86400 s, gives 86400000 and fits a 32-bit long.
  const auto timeoutMs = static_cast<long>(std::lround(static_cast<double>(request_->timeout()) * 1000.0));
  const CURLcode results[] = {
      curl_easy_setopt(easy_, CURLOPT_URL, request_->url().c_str()),
      curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L),
      curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects),
      curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs),
      // Time-outs are the multi interface's business; signals would reach the game's thread.
      curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L),
      curl_easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent),
      curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_.data()),
      curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody),
      curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this),
      curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader),
      curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this),
  };
  for (const CURLcode result : results) {
    if (result != CURLE_OK) {
      return false;
    }
  }
  return true;
}

// Called once per received chunk, which is not zero-terminated, hence the explicit length.
// Returning less than the full size would make libcurl abort the transfer.
std::size_t WebTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* transfer) {
  static_cast<WebTransfer*>(transfer)->body_.append(data, size * count);
  return size * count;
}

std::size_t WebTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* transfer) {
  const std::string_view line(data, size * count);
  // Each response of a redirect chain begins with its own status line, so the last one wins: a 301
  // followed by a 404 leaves the line of the 404.
  if (line.starts_with("HTTP/")) {
    static_cast<WebTransfer*>(transfer)->statusLine_ = TrimLineEnd(line);
  }
  return size * count;
}

void WebTransfer::Finish(CURLcode code) {
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  // The transfer code is tested before the status. A time-out in the middle of a 200 response is
  // therefore a connection error that keeps status 200 and the part of the body received so far.
  if (code != CURLE_OK) {
    request_->Finish(WebRequestResult::ConnectionError, status, std::move(body_), DescribeFailure(code));
  } else if (status >= 400) {
    const std::string line = statusLine_.empty() ? "HTTP error " + std::to_string(status) : statusLine_;
    request_->Finish(WebRequestResult::ProtocolError, status, std::move(body_),
                     line + " (" + request_->url() + ")");
  } else {
    request_->Finish(WebRequestResult::Success, status, std::move(body_), "");
  }
}

// Does not touch easy_, which may be null when the constructor calls this. A request that was
// already aborted keeps its own error, because WebRequest::Finish ignores later calls.
void WebTransfer::Fail(const std::string& reason) {
  request_->Finish(WebRequestResult::ConnectionError, 0, std::move(body_),
                   reason + " (" + request_->url() + ")");
}

std::string WebTransfer::DescribeFailure(CURLcode code) const {
  std::string summary;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      summary = "Cannot resolve destination host";
      break;
    case CURLE_COULDNT_CONNECT:
      summary = "Cannot connect to destination host";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      summary = "Request timeout";
      break;
    default:
      summary = curl_easy_strerror(code);
      break;
  }
  // The buffer holds libcurl's specific message, if it wrote one; an empty buffer falls back to
  // the general text for the code.
  const std::string detail = errorBuffer_[0] != '\0' ? errorBuffer_.data() : curl_easy_strerror(code);
  return summary + " (" + request_->url() + "): " + detail;
}

}  // namespace engine
