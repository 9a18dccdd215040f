#include "engine/platform/WebRequest.h"

namespace engine {

void WebRequest::Abort() {
  if (!IsDone()) {
    Finish(WebRequestResult::ConnectionError, responseCode_, std::move(text_),
           "Request aborted (" + url_ + ")");
  }
}

void WebRequest::Finish(WebRequestResult result, long responseCode, std::string text, std::string error) {
  // An aborted request stays aborted whatever its transfer reports afterwards.
  if (IsDone()) {
    return;
  }
  result_ = result;
  responseCode_ = responseCode;
  text_ = std::move(text);
  error_ = std::move(error);
}

}  // namespace engine
