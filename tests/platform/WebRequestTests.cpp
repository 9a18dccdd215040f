/*
 * Drives WebRequestSystem against a loopback server and a closed port and checks what its requests
 * report. Get() hands back a shared request that does not move until a world step polls the
 * transfers, so a test either steps until IsDone() or turns on waiting and steps once. Failures
 * arrive as a result plus an error text that names the URL, not as exceptions. The caller's shared
 * pointer also decides a request's life: dropping it ends the transfer, while keeping it past the
 * end of the world leaves a readable, finished request.
 */
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/WebRequestSystem.h"
#include "tests/platform/ClosedPort.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Steps frames (with a little real time between them, as a game would spend rendering) until the
// request is done or `limit` of real time has passed. Returns the frames stepped.
int StepUntilDone(TestWorld& test, const WebRequest& request,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
  // Running out of time is not reported: the frame count looks the same either way, so a caller
  // that cares checks IsDone() afterwards.
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  int frames = 0;
  while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
    test.Step();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return frames;
}

// A null `text` means the body is not checked, which differs from "", which would demand an empty
// body.
struct Answer {
  const char* path;
  WebRequestResult result;
  long responseCode;
  const char* text;
  const char* errorStart;  // "" when the error must be empty
};

TEST(WebRequests, AGetPolledOverFramesReportsWhatTheServerAnswered) {
  // /moved must end with the body and code of /hello, so a redirect is followed. /to-file keeps
  // its 302 because the redirect itself is refused, and that counts as a connection error, not a
  // protocol error.
  const Answer answers[] = {
      {"/hello", WebRequestResult::Success, 200, "hello, player", ""},
      {"/moved", WebRequestResult::Success, 200, "hello, player", ""},
      {"/missing", WebRequestResult::ProtocolError, 404, nullptr, "HTTP/1.1 404 Not Found ("},
      {"/broken", WebRequestResult::ProtocolError, 500, "broken", "HTTP/1.1 500 Internal Server Error ("},
      {"/to-file", WebRequestResult::ConnectionError, 302, nullptr, "Unsupported protocol ("},
  };
  LoopbackServer server;
  TestWorld test;
  WebRequestSystem& web = test.world().System<WebRequestSystem>();
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.path);
    const std::string url = server.Url(answer.path);
    const std::shared_ptr<WebRequest> request = web.Get(url);
    EXPECT_FALSE(request->IsDone()) << "nothing happens before the next poll";

    EXPECT_GT(StepUntilDone(test, *request), 0);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->result(), answer.result);
    EXPECT_EQ(request->responseCode(), answer.responseCode);
    if (answer.text) {
      EXPECT_EQ(request->text(), answer.text);
    }
    if (*answer.errorStart) {
      // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
      // test. The URL expected is the one passed to Get(), also after a redirect; what follows the
      // parenthesis is left open.
      EXPECT_EQ(request->error().rfind(std::string(answer.errorStart) + url + ")", 0), 0u)
          << request->error();
    } else {
      EXPECT_EQ(request->error(), "");
    }
  }
  EXPECT_EQ(web.runningCount(), 0u);
}

TEST(WebRequests, AWaitingPollEndsEveryTransferOnTheFrameAfterItsGetHoweverSlowTheServer) {
  LoopbackServer server;
  const ClosedPort closed;
  TestWorld test;
  WebRequestSystem& web = test.world().System<WebRequestSystem>();
  // In this mode a single Step() has to carry the answered, the refused and the slow transfer to
  // their ends.
  web.SetWaitsForTransfers(true);
  const std::shared_ptr<WebRequest> quick = web.Get(server.Url("/hello"));
  const std::shared_ptr<WebRequest> refused = web.Get(closed.Url());
  const std::shared_ptr<WebRequest> slow = web.Get(server.Url("/slow"));
  // The release needs its own thread, because the main thread is inside Step() until the slow
  // answer comes.
  std::thread release([&server] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Release();
  });
  test.Step();
  // A std::thread that is still joinable when destroyed terminates the process, so the join may
  // not be skipped.
  release.join();
  EXPECT_EQ(quick->text(), "hello, player");
  EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(slow->text(), "late");
  EXPECT_EQ(web.runningCount(), 0u);
}

TEST(WebRequests, ARefusedConnectionIsAConnectionErrorNamingTheUrl) {
  const ClosedPort port;
  TestWorld test;
  const auto request = test.world().System<WebRequestSystem>().Get(port.Url());
  StepUntilDone(test, *request);
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  // No HTTP response arrived, so there is no status to report.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_EQ(request->error().rfind("Cannot connect to destination host (" + port.Url() + "): ", 0), 0u)
      << request->error();
}

// A component that probes the network the way a connectivity check does: the game paused, the
// routine waiting on the request.
class Probe : public Component {
 public:
  std::string url;
  std::shared_ptr<WebRequest> request;
  bool finished = false;

  // Must run up to its co_await inside StartRoutine(): the second start is followed directly by a
  // read of `request`, which would otherwise still be the finished one.
  Routine Run() {
    request = world().System<WebRequestSystem>().Get(url, 0.3f);
    co_await WaitUntil{[this] { return request->IsDone(); }};
    finished = true;
  }
};

TEST(WebRequests, ARoutineWaitsForTheResponseWhileTheGameIsPausedAndFramesKeepRunning) {
  LoopbackServer server;
  TestWorld test;
  // A scale of 0 stops game time, so the request's timeout has to count real time to expire at
  // all.
  test.world().clock().SetTimeScale(0);
  Probe& probe = test.Create("probe").AddComponent<Probe>();
  probe.url = server.Url("/slow");
  probe.StartRoutine(probe.Run());

  // These steps have no sleeps between them and must fit into the 0.3 s timeout for the request to
  // be still open.
  test.Step(20);
  EXPECT_FALSE(probe.finished) << "the server has not answered yet, and no frame waited for it";

  // The server withholds the answer past the request's 0.3 s of real time.
  StepUntilDone(test, *probe.request);
  EXPECT_TRUE(probe.finished);
  EXPECT_EQ(probe.request->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(probe.request->error().rfind("Request timeout (" + probe.url + "): ", 0), 0u)
      << probe.request->error();
  EXPECT_EQ(test.world().clock().time(), 0.0) << "game time stood still throughout";

  server.Release();
  probe.url = server.Url("/hello");
  probe.StartRoutine(probe.Run());
  StepUntilDone(test, *probe.request);
  test.Step();
  EXPECT_TRUE(probe.finished);
  EXPECT_EQ(probe.request->text(), "hello, player");
}

TEST(WebRequests, OnlyHttpAndHttpsUrlsAndSaneTimeoutsAreAccepted) {
  struct Refused {
    const char* url;
    float timeout;
    const char* why;
  };
  // NaN is a case of its own because it compares false with both bounds: a test for "below 0 or
  // above 86400" would let it through.
  const Refused refused[] = {
      {"ftp://127.0.0.1/file", 1.0f, "only http and https URLs are accepted"},
      {"file:///etc/hostname", 1.0f, "only http and https URLs are accepted"},
      {"127.0.0.1/no-scheme", 1.0f, "not a valid URL ("},
      {"", 1.0f, "not a valid URL ("},
      {"http://127.0.0.1/", -1.0f, "timeout -1.000000 s is outside 0..86400 s"},
      {"http://127.0.0.1/", std::nanf(""), "timeout nan s is outside"},
  };
  TestWorld test;
  WebRequestSystem& web = test.world().System<WebRequestSystem>();
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.url);
    const auto request = web.Get(c.url, c.timeout);
    // No step has run, so the refusal must come from Get() itself.
    ASSERT_TRUE(request->IsDone()) << "refused at once";
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    const std::string expected = "Refused web request \"" + std::string(c.url) + "\": " + c.why;
    EXPECT_EQ(request->error().rfind(expected, 0), 0u) << request->error();
    EXPECT_TRUE(test.log().Contains(request->error()));
  }
  EXPECT_EQ(web.runningCount(), 0u);
  // An empty error right after Get() shows the URL was accepted; without a step no connection is
  // attempted.
  EXPECT_TRUE(web.Get("HTTPS://127.0.0.1:1/", 1.0f)->error().empty()) << "schemes are case-blind";
}

TEST(WebRequests, AbortedAndAbandonedRequestsStopTheirTransfers) {
  LoopbackServer server;
  TestWorld test;
  WebRequestSystem& web = test.world().System<WebRequestSystem>();
  const auto aborted = web.Get(server.Url("/slow"));
  (void)web.Get(server.Url("/slow"));  // nobody keeps this one
  // The temporary pointer is already gone here, but the count is checked after a poll, which takes
  // it from two requests to one.
  test.Step();
  EXPECT_EQ(web.runningCount(), 1u) << "the abandoned one is dropped";

  // Abort() settles the request without a step; the next poll must clear its transfer and leave
  // the error text as it is.
  aborted->Abort();
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(aborted->error(), "Request aborted (" + server.Url("/slow") + ")");
  test.Step();
  EXPECT_EQ(web.runningCount(), 0u);
  EXPECT_EQ(aborted->error(), "Request aborted (" + server.Url("/slow") + ")") << "the abort stands";
}

TEST(WebRequests, ARequestStillRunningWhenTheWorldEndsIsFinishedAsAborted) {
  LoopbackServer server;
  // Declared outside the block so that it outlives the world, whose destruction has to finish it.
  std::shared_ptr<WebRequest> request;
  {
    TestWorld test;
    request = test.world().System<WebRequestSystem>().Get(server.Url("/slow"));
    test.Step(2);
  }
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->error(), "Request aborted: the engine shut down (" + server.Url("/slow") + ")");
}

}  // namespace
}  // namespace engine::testing
