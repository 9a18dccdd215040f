/*
 * Runs all GETs on one libcurl multi handle, driven from PollInput. Get returns either a request
 * that is already finished or one whose transfer has joined transfers_. Each poll drops abandoned
 * transfers, lets libcurl advance the rest and then hands the ended ones their results. Whatever
 * is in transfers_ is also attached to the multi handle, and Remove ends both together.
 */
#include "engine/platform/WebRequestSystem.h"

#include <curl/curl.h>

#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/WebTransfer.h"

namespace engine {
namespace {

// How long a waiting poll sleeps on the sockets before it looks at the transfers again.
constexpr int kWaitSliceMilliseconds = 10;

// libcurl's process-wide set-up, done once before the first handle exists and kept for the
// life of the process (undoing it while another world still runs would break that world).
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// Gives the reason to refuse a request, or nullopt to accept it. The negated range test also
// catches a NaN timeout.
std::optional<std::string> RefusalOf(const std::string& url, float timeout) {
  if (!(timeout >= 0 && timeout <= WebRequestSystem::kMaxTimeout)) {
    return "timeout " + std::to_string(timeout) + " s is outside 0.." +
           std::to_string(static_cast<int>(WebRequestSystem::kMaxTimeout)) + " s";
  }
  CURLU* parsed = curl_url();
  if (!parsed) {
    return "out of memory";
  }
  std::optional<std::string> refusal;
  char* scheme = nullptr;
  // With no flags set libcurl does not guess a scheme, so an address such as "example.com/x"
  // already fails here.
  const CURLUcode set = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  if (set != CURLUE_OK) {
    refusal = std::string("not a valid URL (") + curl_url_strerror(set) + ")";
  } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             (std::string_view(scheme) != "http" && std::string_view(scheme) != "https")) {
    refusal = "only http and https URLs are accepted";
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return refusal;
}

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

}  // namespace

WebRequestSystem::WebRequestSystem(World& /*world*/) {
  if (CurlReady()) {
    multi_ = curl_multi_init();
  }
}

WebRequestSystem::~WebRequestSystem() {
  // This comes before the multi handle is destroyed, because the easy handles must be detached
  // first. It also finishes requests that game code still holds, so none stays in progress for
  // good.
  FailAll("Request aborted: the engine shut down");
  if (multi_) {
    curl_multi_cleanup(Multi(multi_));
  }
}

std::shared_ptr<WebRequest> WebRequestSystem::Get(std::string url, float timeout) {
  auto request = std::make_shared<WebRequest>(std::move(url), timeout);
  if (const auto refusal = RefusalOf(request->url(), timeout)) {
    const std::string text = "Refused web request \"" + request->url() + "\": " + *refusal;
    Log::Error(text);
    request->Finish(WebRequestResult::ConnectionError, 0, "", text);
    return request;
  }
  if (offline_) {
    request->Finish(WebRequestResult::ConnectionError, 0, "",
                    "Cannot connect to destination host (" + request->url() + "): the device is offline");
    return request;
  }
  auto transfer = std::make_unique<WebTransfer>(request);
  // Without a handle the set-up failed, and the WebTransfer constructor has already finished the
  // request with an error.
  if (!transfer->handle()) {
    return request;
  }
  if (!multi_ || curl_multi_add_handle(Multi(multi_), transfer->handle()) != CURLM_OK) {
    transfer->Fail("The HTTP client is not available");
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void WebRequestSystem::PollInput() {
  DropAbandoned();
  // Besides saving work, this return covers a null multi_: Get adds no transfer without a multi
  // handle, so the calls below have a valid one.
  if (transfers_.empty()) {
    return;
  }
  int running = 0;
  while (true) {
    const CURLMcode performed = curl_multi_perform(Multi(multi_), &running);
    if (performed != CURLM_OK) {
      FailAll(std::string("HTTP client failure: ") + curl_multi_strerror(performed));
      return;
    }
    // Normally a single pass is enough. When waiting for transfers, the loop goes on until libcurl
    // reports none running.
    if (!waitsForTransfers_ || running == 0) {
      break;
    }
    static_cast<void>(curl_multi_poll(Multi(multi_), nullptr, 0, kWaitSliceMilliseconds, nullptr));
  }
  FinishCompleted();
}

void WebRequestSystem::FinishCompleted() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    // The message dies with the handle's removal: take what it says first.
    CURL* const handle = message->easy_handle;
    const CURLcode result = message->data.result;
    for (std::size_t i = 0; i < transfers_.size(); ++i) {
      if (transfers_[i]->handle() == handle) {
        transfers_[i]->Finish(result);
        Remove(i);
        // Remove has shifted the later elements, so the search must not go on with this index.
        break;
      }
    }
  }
}

void WebRequestSystem::DropAbandoned() {
  // Going backwards, an erase moves only elements already looked at. With three transfers i takes
  // the values 2, 1, 0, and the test before the decrement keeps the unsigned index from wrapping.
  for (std::size_t i = transfers_.size(); i-- > 0;) {
    if (transfers_[i]->Abandoned()) {
      Remove(i);
    }
  }
}

void WebRequestSystem::FailAll(const std::string& reason) {
  for (std::size_t i = transfers_.size(); i-- > 0;) {
    transfers_[i]->Fail(reason);
    Remove(i);
  }
}

void WebRequestSystem::Remove(std::size_t index) {
  // Detaching comes before the erase, which destroys the WebTransfer and with it the easy handle.
  curl_multi_remove_handle(Multi(multi_), transfers_[index]->handle());
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine
