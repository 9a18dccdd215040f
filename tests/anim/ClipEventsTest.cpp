/*
 * Checks when clip events fire, how their arguments reach a component's operation, and what is
 * logged when they cannot be delivered. OneClip builds a controller with a single state, Bare
 * plays it, and the Recorder's lines show which events arrived. Frames last 0.02 s, so 50 of them
 * make a second. The table tests make a new object for each case and deactivate it afterwards, so
 * that it does not play on into the next.
 */
#include <string>

#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

class ClipEventsTest : public AnimTest {
 protected:
  // One state playing a clip of `seconds` with the given events.
  static std::string OneClip(float seconds, bool loop, const std::string& events) {
    // std::to_string writes the length with six decimals, 0.5 as 0.500000, which is valid JSON.
    // The events go in as they are, so the caller supplies whole objects parted by commas.
    return R"({"clips": {"A": {"duration": )" + std::to_string(seconds) + R"(, "events": [)" + events +
           R"(]}}, "layers": [{"name": "Base", "states": [{"name": "S", "clip": "A", "loop": )" +
           (loop ? "true" : "false") + "}]}]}";
  }
};

TEST_F(ClipEventsTest, EventFiresInTheFrameItsTimeIsCrossed) {
  // The later event is listed first, so the calls expected below also show that time decides the
  // order and not the position in the list.
  engine::Animator& animator = Bare(OneClip(1, false, R"({"time": 0.51, "operation": "Mark"},
                                                     {"time": 0.5, "operation": "MarkInt", "int": 1})"));
  const Recorder& recorder = RecorderOf(animator);
  Step(24);  // 0.48 s
  EXPECT_TRUE(recorder.calls.empty());
  Step();  // 0.50 s: 25 frame steps, which add up to a hair less, still reach it
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"MarkInt 1"});
  Step();  // 0.52 s
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"MarkInt 1", "Mark"}));
  // This brings the total to 86 frames, 1.72 s, well beyond the clip's one second.
  Step(60);  // past the end of a one-shot clip: never again
  EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(ClipEventsTest, LoopingClipFiresEachEventOncePerLoop) {
  engine::Animator& animator = Bare(OneClip(0.5f, true, R"({"time": 0, "operation": "Mark"},
                                                       {"time": 0.26, "operation": "MarkInt", "int": 7})"));
  Step(80);  // 1.6 s: passes begin at 0, 0.5, 1.0 and 1.5 s; 0.26 s into the first three
  EXPECT_EQ(RecorderOf(animator).Count("Mark"), 4);
  EXPECT_EQ(RecorderOf(animator).Count("MarkInt 7"), 3);
  // The normalised time keeps the loops already played instead of wrapping to 0..1: 1.6 s over a
  // 0.5 s clip is 3.2, three full passes and a fifth of the next.
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalisedTime, 3.2f, 1e-3f);
}

// The event text is the inside of a JSON object without its time, which the test adds; the call is
// the one line the Recorder should then hold.
struct ArgumentCase {
  const char* event;
  const char* call;
};

TEST_F(ClipEventsTest, EventArgumentsReachTheOperationAsItTakesThem) {
  // Besides a matching argument for each kind, the cases cover the looser rules: an int is
  // accepted where a float is wanted, an empty object name means the animator's own object, a
  // missing int arrives as 0, and an argument to an operation that takes none is ignored.
  const ArgumentCase cases[] = {
      {R"("operation": "MarkInt", "int": 3)", "MarkInt 3"},
      {R"("operation": "MarkFloat", "float": 2.5)", "MarkFloat 2.5"},
      {R"("operation": "MarkFloat", "int": 2)", "MarkFloat 2"},
      {R"("operation": "MarkText", "string": "hi")", "MarkText hi"},
      {R"("operation": "MarkObject", "object": "Muzzle")", "MarkObject Muzzle"},
      {R"("operation": "MarkObject", "object": "")", "MarkObject Bare"},
      {R"("operation": "MarkTransform", "object": "Muzzle")", "MarkTransform Muzzle"},
      {R"("operation": "MarkSound", "asset": "data/Step.json")", "MarkSound step"},
      {R"("operation": "MarkInt")", "MarkInt 0"},
      {R"("operation": "Mark", "int": 1)", "Mark"},
  };
  for (const ArgumentCase& test : cases) {
    engine::Animator& animator = Bare(OneClip(1, false, std::string(R"({"time": 0.1, )") + test.event + "}"));
    // Added after the animator but before the first step, so the name is there to be found when
    // the event fires at 0.1 s.
    test_.Create("Muzzle").transform().SetParent(&animator.transform());
    // Ten frames are 0.2 s, past the event and far from the end of the one-second clip.
    Step(10);
    EXPECT_EQ(RecorderOf(animator).calls, std::vector<std::string>{test.call}) << test.event;
    animator.sceneObject().SetActive(false);
  }
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

// A null error marks a case that is refused while the controller is read, so it never gets to
// play.
struct ProblemCase {
  const char* event;
  const char* error;
};

TEST_F(ClipEventsTest, EventsThatCannotBeDeliveredAreLoggedOncePerClipAndName) {
  // Each case names another operation, as the once-only report is per clip and operation name.
  const ProblemCase cases[] = {
      {R"("operation": "Nope")",
       R"(Animation event "Nope" of clip "inline.json#A": no component on "Bare" has an operation of that name)"},
      {R"("operation": "MarkInt", "string": "x")",
       R"(Animation event "MarkInt" of clip "inline.json#A": it gives a string, but Recorder.MarkInt takes an int)"},
      {R"("operation": "MarkFloat", "float": 1, "int": 1)", nullptr},  // refused when read instead
      {R"("operation": "MarkObject", "object": "Hand")",
       R"(Animation event "MarkObject" of clip "inline.json#A": there is no object "Hand" below "Bare")"},
      {R"("operation": "MarkSound", "asset": "data/Missing.json")",
       "Animation event \"MarkSound\" of clip \"inline.json#A\": its asset cannot be loaded"},
  };
  for (const ProblemCase& test : cases) {
    const std::string json = OneClip(0.2f, true, std::string(R"({"time": 0.1, )") + test.event + "}");
    if (!test.error) {
      // Giving both a float and an int is an error in the event as a whole, so the path stops at
      // the event and names neither key.
      EXPECT_EQ(ControllerError(json).jsonPath(), "/clips/A/events/0");
      continue;
    }
    // Cleared for each case, so that the error counts below belong to this case alone.
    log().Clear();
    engine::Animator& animator = Bare(json);
    Step(50);  // five loops
    EXPECT_TRUE(RecorderOf(animator).calls.empty()) << test.event;
    int matching = 0;
    for (const engine::LogLine& line : log().Lines()) {
      // Only the start of the message is compared, so text may follow it, such as the reason an
      // asset failed to load.
      matching += line.level == engine::LogLevel::Error && line.text.starts_with(test.error) ? 1 : 0;
    }
    EXPECT_EQ(matching, 1) << test.event;
    // The total is checked as well as the match, since a second error with other wording would
    // escape the count above.
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1) << test.event;
    animator.sceneObject().SetActive(false);
  }
}

TEST_F(ClipEventsTest, BlendTreeFiresTheEventsOfItsHeaviestClipOnly) {
  // Run is listed first although its threshold is higher, so picking the first child instead of
  // the heaviest would fail the first half of the test.
  engine::Animator& animator = Bare(R"({"parameters": [{"name": "Speed", "type": "Float"}],
    "clips": {"Walk": {"duration": 0.5, "events": [{"time": 0.1, "operation": "MarkInt", "int": 1}]},
              "Run": {"duration": 0.5, "events": [{"time": 0.1, "operation": "MarkInt", "int": 2}]}},
    "layers": [{"name": "Base", "states": [{"name": "Move", "loop": true, "blendTree": {"type": "1D", "parameter": "Speed",
      "children": [{"clip": "Run", "threshold": 1}, {"clip": "Walk", "threshold": 0}]}}]}]})");
  // Between thresholds 0 and 1, a speed of 0.3 weighs Walk at 0.7 and Run at 0.3. At 0.8 the
  // weights are 0.2 and 0.8, and the events change over to Run.
  animator.SetFloat("Speed", 0.3f);
  // 25 frames are 0.5 s, one pass of either clip, so the event at 0.1 s comes up once in each
  // half.
  Step(25);
  EXPECT_EQ(RecorderOf(animator).Count("MarkInt 1"), 1);
  animator.SetFloat("Speed", 0.8f);
  Step(25);
  EXPECT_EQ(RecorderOf(animator).Count("MarkInt 1"), 1);
  EXPECT_EQ(RecorderOf(animator).Count("MarkInt 2"), 1);
}

}  // namespace
}  // namespace anim_test
