/*
 * Checks how controllers are read from content: a good file with its clip files, a scene that
 * names a controller by path, and a long table of malformed controllers. Good content is checked
 * through the objects it produces. Bad content goes through ControllerError, which hands back the
 * error so that its file, JSON path and wording can be compared. Both matter to whoever edits a
 * content file, as the path leads to the value to mend.
 */
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/World.h"
#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

class ControllerContentTest : public AnimTest {};

TEST_F(ControllerContentTest, ControllerFileLoadsThroughAssetsWithItsClipFiles) {
  const auto controller = AssetsOf(world()).Load<engine::AnimationController>("controllers/Locomotion.json");
  // An assertion and not an expectation, because the lines below go through the pointer; the layer
  // count is asserted for the same reason before the first layer is taken.
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->parameters().size(), 3u);
  ASSERT_EQ(controller->layers().size(), 1u);
  const engine::AnimationControllerLayer& base = controller->layers()[0];
  EXPECT_TRUE(base.ikPass);
  // The default state is held as an index into the states, so its name is looked up to check it.
  EXPECT_EQ(base.states[static_cast<std::size_t>(base.defaultState)].name, "Move");
  EXPECT_EQ(controller->clips().size(), 4u) << "Idle, Walk (used three times), Run and the inline Jump";
  // Loading the clip by its own path must give the very object the controller uses. Comparing
  // addresses tells sharing from a second copy with equal contents, which would compare unequal
  // here.
  EXPECT_EQ(AssetsOf(world()).Load<engine::AnimationClip>("clips/Walk.json").get(),
            base.states[0].motion.children()[1].clip.get())
      << "clip files are shared through the asset cache";
}

TEST_F(ControllerContentTest, SceneNamesItsControllerByPath) {
  // The bone map gives the object's id, "hips", and not its name, "Hips". The two differ in case,
  // so this also shows which of them the loader follows. The speed of 2 differs from normal
  // playback, so a field that was skipped would show.
  const auto roots = engine::SceneLoader(world()).LoadInto(test_.scene(), engine::Json::parse(R"({"objects": [
      {"id": "rig", "name": "Rig", "components": [{"type": "Animator", "fields": {
        "controller": "controllers/Locomotion.json", "speed": 2, "humanBones": {"Hips": "hips"}}}],
       "children": [{"id": "hips", "name": "Hips"}]}]})"),
                                                           "inline.json");
  auto& animator = *roots.front()->GetComponent<engine::Animator>();
  // The reference keeps the path it was loaded by, next to the controller itself.
  EXPECT_EQ(animator.controller.path(), "controllers/Locomotion.json");
  EXPECT_FLOAT_EQ(animator.speed, 2);
  EXPECT_EQ(animator.FindBone(engine::HumanoidBone::Hips),
            &roots.front()->transform().children()[0]->transform());
  // Playing two frames shows that the controller is usable and not merely referenced: the animator
  // has entered the default state, Move.
  Step(2);
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Move"));
}

// The path is where the error must point, with an empty string for the whole document. The last
// field is a piece of text that the error's description of the expected value must contain.
struct ErrorCase {
  const char* json;
  const char* path;
  const char* says;
};

// One mistake per case where it can be arranged. A wrong value is reported at that value, a
// missing one at the object that lacks it, and a duplicate at its second appearance, so two
// parameters named "a" give /parameters/1/name.
TEST_F(ControllerContentTest, MalformedControllersFailAtTheOffendingValue) {
  // Many cases leave the layers empty, which is an error in itself, yet expect the one in the
  // parameters or clips. They rely on those sections being read before the layers are counted. In
  // the same way, the misspelt key in the first case has to be reported ahead of the layers it
  // leaves missing. Changing the order of reading would alter which error these cases get.
  // SoundData is a registered type but no behaviour, so its case differs from the unknown type
  // before it.
  const ErrorCase cases[] = {
      {R"({"layer": []})", "/layer", "one of the keys"},
      {R"({"layers": []})", "", "at least one layer"},
      {R"({"parameters": [{"name": "a", "type": "Double"}], "layers": []})", "/parameters/0/type", "Float"},
      {R"({"parameters": [{"name": "a", "type": "Bool"}, {"name": "a", "type": "Float"}], "layers": []})",
       "/parameters/1/name", "is taken"},
      {R"({"parameters": [{"name": "a", "type": "Trigger", "default": true}], "layers": []})",
       "/parameters/0/default", "trigger"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S"}]}]})", "/layers/0/states/0",
       "\"clip\" or \"blendTree\""},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A"},
          {"name": "S", "clip": "A"}]}]})",
       "/layers/0/states/1/name", "is taken"},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "weight": 2, "states": [{"name": "S", "clip": "A"}]}]})",
       "/layers/0/weight", "0..1"},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "defaultState": "T", "states": [{"name": "S", "clip": "A"}]}]})",
       "/layers/0/defaultState", "no state \"T\""},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A",
          "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
       "/layers/0/states/0/transitions/0/to", "no state \"T\""},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A",
          "transitions": [{"to": "S"}]}]}]})",
       "/layers/0/states/0/transitions/0", "fire every frame"},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A",
          "transitions": [{"to": "S", "conditions": [{"parameter": "x", "mode": "IsTrue"}]}]}]}]})",
       "/layers/0/states/0/transitions/0/conditions/0/parameter", "no parameter \"x\""},
      {R"({"parameters": [{"name": "b", "type": "Bool"}], "clips": {"A": {"duration": 1}}, "layers": [{"name": "L",
          "states": [{"name": "S", "clip": "A", "transitions": [{"to": "S",
          "conditions": [{"parameter": "b", "mode": "Above", "threshold": 1}]}]}]}]})",
       "/layers/0/states/0/transitions/0/conditions/0/mode", "IsTrue or IsFalse"},
      {R"({"parameters": [{"name": "f", "type": "Float"}], "clips": {"A": {"duration": 1}}, "layers": [{"name": "L",
          "states": [{"name": "S", "clip": "A", "transitions": [{"to": "S",
          "conditions": [{"parameter": "f", "mode": "Below"}]}]}]}]})",
       "/layers/0/states/0/transitions/0/conditions/0", "\"threshold\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "Nothing"}]}]})",
       "/layers/0/states/0/clip", "there is neither \"Nothing\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "../../secrets.json"}]}]})",
       "/layers/0/states/0/clip", "inside the content folder"},
      {R"({"clips": {"A": {"duration": 0}}, "layers": []})", "/clips/A/duration", "greater than 0"},
      {R"({"clips": {"A": {"duration": 1, "curves": [{"path": "Hips", "property": "Rotation", "keys": [
          {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]}}, "layers": []})",
       "/clips/A/curves/0/keys/1/time", "later than the key before"},
      {R"({"clips": {"A": {"duration": 1, "curves": [{"path": "Hips", "humanBone": "Hips", "property": "Position",
          "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}, "layers": []})",
       "/clips/A/curves/0", "exactly one of"},
      {R"({"clips": {"A": {"duration": 1, "curves": [{"humanBone": "Tail", "property": "Position",
          "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}, "layers": []})",
       "/clips/A/curves/0/humanBone", "Hips"},
      {R"({"clips": {"A": {"duration": 1, "events": [{"time": 2, "operation": "Mark"}]}}, "layers": []})",
       "/clips/A/events/0/time", "within 0..1"},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A",
          "behaviours": [{"type": "Nobody"}]}]}]})",
       "/layers/0/states/0/behaviours/0/type", "is not registered"},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A",
          "behaviours": [{"type": "SoundData"}]}]}]})",
       "/layers/0/states/0/behaviours/0/type", "is not one"},
      {R"({"clips": {"A": {"duration": 1}}, "layers": [{"name": "L", "states": [{"name": "S", "clip": "A",
          "behaviours": [{"type": "StateProbe", "fields": {"colour": "red"}}]}]}]})",
       "/layers/0/states/0/behaviours/0/fields/colour", ""},
      {R"({"parameters": [{"name": "i", "type": "Int"}], "clips": {"A": {"duration": 1}}, "layers": [{"name": "L",
          "states": [{"name": "S", "blendTree": {"type": "1D", "parameter": "i", "children": [{"clip": "A", "threshold": 0}]}}]}]})",
       "/layers/0/states/0/blendTree/parameter", "Float parameter"},
      {R"({"parameters": [{"name": "f", "type": "Float"}], "clips": {"A": {"duration": 1}}, "layers": [{"name": "L",
          "states": [{"name": "S", "blendTree": {"type": "1D", "parameter": "f", "children": [
          {"clip": "A", "threshold": 0}, {"clip": "A", "threshold": 0}]}}]}]})",
       "/layers/0/states/0/blendTree/children/1/threshold", "no other child"},
  };
  // The JSON or the full error goes with each check, as the cases share a line and a failure would
  // not tell which one it was.
  for (const ErrorCase& test : cases) {
    const engine::ContentError error = ControllerError(test.json);
    EXPECT_EQ(error.file(), "inline.json") << test.json;
    EXPECT_EQ(error.jsonPath(), test.path) << test.json;
    // Looking for a part leaves the rest of the wording free to change. An empty text is found in
    // any string, so the case of the unknown field "colour" checks the place and not the words.
    EXPECT_NE(error.expected().find(test.says), std::string::npos) << error.what();
  }
}

// The controller here is well formed, and the mistake lies in the clip file it names. The path
// expected below starts at that file's own root, at /curves, and not at /layers/0/states/0/clip
// where the controller refers to it.
TEST_F(ControllerContentTest, MalformedClipFileIsReportedInTheClipFile) {
  const engine::ContentError error = ControllerError(
      R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "clips/Broken.json"}]}]})");
  // Both checks read the full message, since that is what a person sees, and it must carry the
  // file as well as the place within it.
  EXPECT_NE(std::string(error.what()).find("clips/Broken.json"), std::string::npos) << error.what();
  EXPECT_NE(std::string(error.what()).find("/curves/0/keys/1/time"), std::string::npos) << error.what();
}

}  // namespace
}  // namespace anim_test
