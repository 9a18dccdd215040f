/*
 * Loads a menu screen from JSON built in memory and checks the resulting widgets, their bindings
 * to operations and the errors for faulty documents. Small helpers assemble the document, and
 * MenuHandlers writes down each call it receives, so tests compare one list for both content and
 * order. The fixture registers the UI types and MenuHandlers before loading, since the document
 * refers to them by name. The error test spoils a fresh copy of the same document for each
 * mistake, and its paths depend on the order in which the helpers list children and components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

// Stands for the menu components content binds widgets to.
class MenuHandlers : public Component {
 public:
  // Ties the names used in content to the methods. The parameter type matters to a binding: a
  // toggle can feed an int or a bool, a slider a float, and the string operation needs an argument
  // written in the file.
  static void Reflect(TypeBuilder<MenuHandlers>& type) {
    type.Name("MenuHandlers")
        .Operation("high", &MenuHandlers::High)
        .Operation("low", &MenuHandlers::Low)
        .Operation("Paused", &MenuHandlers::Paused)
        .Operation("OnSensitivityChanged", &MenuHandlers::OnSensitivityChanged)
        .Operation("Named", &MenuHandlers::Named);
  }
  void High(int on) { calls.push_back("high(" + std::to_string(on) + ")"); }
  // A bool operation gets the toggle's state as it is; an int one (above) gets 1 or 0.
  void Low(bool on) { calls.push_back(std::string("low(") + (on ? "true" : "false") + ")"); }
  void Paused() { calls.emplace_back("Paused"); }
  void OnSensitivityChanged(float value) {
    // std::to_string writes six decimals, so 0.3 becomes "0.300000" and the first four characters
    // leave "0.30".
    calls.push_back("sensitivity(" + std::to_string(value).substr(0, 4) + ")");
  }
  void Named(std::string name) { calls.push_back("named(" + name + ")"); }

  // Calls in the order they arrive; tests clear it to leave out what loading itself caused.
  std::vector<std::string> calls;
};

// With both anchors and the pivot at zero, the position is the lower left corner measured from the
// parent's, and the size is taken as it is. Rect({0, 200}, {100, 50}) thus covers x 0 to 100 and y
// 200 to 250.
Json Rect(Vector2 position, Vector2 size) {
  return {{"type", "UiRect"},
          {"fields",
           {{"anchorFrom", {0, 0}},
            {"anchorTo", {0, 0}},
            {"pivot", {0, 0}},
            {"anchorOffset", {position.x, position.y}},
            {"sizeAdjust", {size.x, size.y}}}}};
}

// The target is the id of an object, not its name or type; the menu object at the end of
// OptionsScreen carries it.
Json Bind(const std::string& operation) {
  return {{"target", "menu"}, {"operation", operation}};
}

// The toggle is the third component, so the error paths below reach it as components/2.
// Json::array spells out a list with one binding, which plain braces could take for the binding
// itself.
Json QualityToggle(const std::string& id, float x, bool on, const std::string& operation) {
  return {{"id", id},
          {"name", id},
          {"components",
           {Rect({x, 0}, {100, 50}),
            {{"type", "Image"}},
            {{"type", "Toggle"},
             {"fields",
              {{"isOn", on}, {"group", "options"}, {"valueChanged", Json::array({Bind(operation)})}}}}}}};
}

// An options screen as a content file would describe it.
Json OptionsScreen() {
  Json canvas = {
      {"id", "canvas"},
      {"name", "Canvas"},
      {"components",
       {{{"type", "Canvas"}},
        {{"type", "CanvasScaling"},
         {"fields", {{"scalingMode", "FollowScreen"}, {"designSize", {1280, 720}}, {"widthHeightBlend", 1}}}},
        {{"type", "UiRect"}}}}};
  // Two toggles are on at once on purpose, to see the group settle on one. The three lie side by
  // side, 100 wide each, so "low" covers x 200 to 300.
  Json options = {{"id", "options"},
                  {"name", "Options"},
                  {"components", {Rect({0, 0}, {400, 50}), {{"type", "ToggleGroup"}}}},
                  {"children",
                   {QualityToggle("high", 0, true, "high"), QualityToggle("medium", 100, true, "Paused"),
                    QualityToggle("low", 200, false, "low")}}};
  // The slider has two bindings on the same event: the first receives its value, the second the
  // fixed text "slider".
  Json slider = {{"id", "sensitivity"},
                 {"name", "Sensitivity"},
                 {"components",
                  {Rect({0, 100}, {200, 20}),
                   {{"type", "Image"},
                    {"fields", {{"type", "Filled"}, {"fillKind", "Horizontal"}, {"fillAmount", 0.5}}}},
                   {{"type", "Slider"},
                    {"fields",
                     {{"minValue", 0.1},
                      {"maxValue", 1.1},
                      {"value", 0.2},
                      {"valueChanged",
                       {Bind("OnSensitivityChanged"),
                        {{"target", "menu"}, {"operation", "Named"}, {"argument", "slider"}}}}}}}}}};
  // The last two digits of the colour are its alpha: hexadecimal 80 is 128 of 255. The caption
  // covers the whole button, so without takesPointer set to false it would stand between the
  // pointer and the button.
  Json pause = {{"id", "pause"},
                {"name", "Pause"},
                {"components",
                 {Rect({0, 200}, {100, 50}),
                  {{"type", "Image"}, {"fields", {{"sprite", "ui/images/ring.png"}, {"color", "#FF000080"}}}},
                  {{"type", "Button"}, {"fields", {{"clicked", Json::array({Bind("Paused")})}}}}}},
                {"children",
                 {{{"name", "Caption"},
                   {"components",
                    {Rect({0, 0}, {100, 50}),
                     {{"type", "Text"},
                      {"fields",
                       {{"text", "PAUSE"},
                        {"fontSize", 24},
                        {"alignment", "Centered"},
                        {"takesPointer", false}}}}}}}}}};
  // This order gives the indices in the error paths: options is child 0, the slider 1 and the
  // pause button 2.
  canvas["children"] = {options, slider, pause};
  // The menu comes after the canvas, so the bindings point forward to an object that appears later
  // in the document.
  Json menu = {{"id", "menu"}, {"name", "Menu"}, {"components", {{{"type", "MenuHandlers"}}}}};
  return {{"objects", {canvas, menu}}};
}

class UiContent : public ::testing::Test {
 protected:
  UiContent() {
    RegisterUi(test.world());
    TypesOf(test.world()).Register<MenuHandlers>();
  }

  void Load(const Json& document) {
    // The name is a label for error messages; the document comes from memory and no file of that
    // name is read.
    SceneLoader(test.world()).LoadInto(test.scene(), document, "options.json");
  }
  // Gives back the error so that a test can look at its parts. If loading succeeds, the failure is
  // recorded and an empty error returned, so the test goes on; exceptions of other types pass
  // through.
  ContentError LoadError(const Json& document) {
    try {
      Load(document);
    } catch (const ContentError& error) {
      return error;
    }
    ADD_FAILURE() << "expected a ContentError";
    return ContentError("", "", "");
  }
  template <class T>
  T& Find(const std::string& path) {
    SceneObject* object = test.world().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
  }
  // Press and release are both queued before a single frame, which has to handle them as one
  // click. The canvas scale is 1, so the positions match the layout's units.
  void Tap(const Vector2& position) {
    UiSystem& ui = test.world().System<UiSystem>();
    ui.InjectPointer({PointerChange::kMousePointerId, position, PointerPhase::Down});
    ui.InjectPointer({PointerChange::kMousePointerId, position, PointerPhase::Up});
    test.Step();
  }

  TestWorld test;
};

TEST_F(UiContent, AWidgetTreeLoadsWithItsFieldsAndBindings) {
  Load(OptionsScreen());
  test.Step();
  const Image& bar = Find<Image>("Canvas/Sensitivity");
  EXPECT_EQ(bar.type(), Image::Type::Filled);
  EXPECT_EQ(bar.fillKind(), Image::FillKind::Horizontal);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
  const Image& pauseImage = Find<Image>("Canvas/Pause");
  ASSERT_TRUE(pauseImage.sprite());
  EXPECT_EQ(pauseImage.sprite()->width(), 64);
  EXPECT_FLOAT_EQ(pauseImage.color().a, 128 / 255.0f);
  const Text& caption = Find<Text>("Canvas/Pause/Caption");
  EXPECT_EQ(caption.text(), "PAUSE");
  EXPECT_EQ(caption.alignment(), TextAlign::Centered);
  EXPECT_FLOAT_EQ(Find<Canvas>("Canvas").scaleFactor(), 1);

  // Two toggles were on in the file: the group keeps the first, without telling anyone.
  auto& menu = Find<MenuHandlers>("Menu");
  EXPECT_TRUE(Find<Toggle>("Canvas/Options/high").isOn());
  EXPECT_FALSE(Find<Toggle>("Canvas/Options/medium").isOn());
  // One call in total: "high" keeps its state and reports nothing, while "medium" changes and is
  // heard. Paused takes no argument, so the list shows that a change came but not the new state.
  EXPECT_EQ(menu.calls, std::vector<std::string>{"Paused"})
      << "medium was switched off, and it is bound to Paused";
}

TEST_F(UiContent, BoundOperationsHearToggleStatesInTheGroupsOrderAndSliderValues) {
  Load(OptionsScreen());
  test.Step();
  auto& menu = Find<MenuHandlers>("Menu");
  // Drops the call that loading caused, so the next list holds just what the tap does.
  menu.calls.clear();

  Tap({250, 25});  // "low"
  // "medium" was already off and stays silent. The switched-off toggle reports before the
  // switched-on one, and High receives 0 where Low receives false or true.
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"high(0)", "low(true)"}))
      << "the key written last is the choice switched on";

  menu.calls.clear();
  Find<Slider>("Canvas/Sensitivity").SetValue(0.3f);
  Tap({50, 225});  // the pause button; its caption does not take the tap
  // One change of the slider calls both bindings in the order they were written, before the tap's
  // call.
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"sensitivity(0.30)", "named(slider)", "Paused"}));
}

TEST_F(UiContent, MistakesNameTheFileThePathAndWhatWasExpected) {
  // One mistake: how to spoil the document, where the error must point, and a piece of text its
  // expectation must contain.
  struct Case {
    std::string what;
    std::function<void(Json&)> spoil;
    std::string path;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"an unknown fill method",
       [](Json& d) { d["objects"][0]["children"][1]["components"][1]["fields"]["fillKind"] = "Radial180"; },
       "/objects/0/children/1/components/1/fields/fillKind", "Horizontal, Vertical, Radial360"},
      {"a slider value bound to an operation taking a string",
       [](Json& d) {
         // Without the argument the slider would have to pass its number, which Named cannot take
         // as a string.
         d["objects"][0]["children"][1]["components"][2]["fields"]["valueChanged"][1].erase("argument");
       },
       "/objects/0/children/1/components/2/fields/valueChanged/1/operation", "a slider's value"},
      {"an unknown operation",
       [](Json& d) {
         // The misspelt word stands under "operation", but the error is expected at the binding's
         // "target", with the wrong name in its text.
         d["objects"][0]["children"][0]["children"][0]["components"][2]["fields"]["valueChanged"][0]
          ["operation"] = "hihg";
       },
       "/objects/0/children/0/children/0/components/2/fields/valueChanged/0/target", "hihg"},
      {"an unknown key of a binding",
       [](Json& d) {
         // The correct key is still there, so the extra one is the sole mistake: unknown keys are
         // errors and are not skipped.
         d["objects"][0]["children"][1]["components"][2]["fields"]["valueChanged"][0]["operaton"] = "x";
       },
       "/objects/0/children/1/components/2/fields/valueChanged/0/operaton", "its keys are"},
  };
  for (const Case& mistake : cases) {
    // A fresh document each time, so that one mistake does not carry over into the next case. The
    // world is shared, which works because a failed load leaves nothing behind, as the last check
    // confirms.
    Json document = OptionsScreen();
    mistake.spoil(document);
    const ContentError error = LoadError(document);
    EXPECT_EQ(error.file(), "options.json") << mistake.what;
    EXPECT_EQ(error.jsonPath(), mistake.path) << mistake.what;
    EXPECT_NE(error.expected().find(mistake.expected), std::string::npos)
        << mistake.what << ": " << error.expected();
  }
  EXPECT_EQ(test.world().Find("Canvas"), nullptr) << "nothing of a failed file stays";
}

}  // namespace
}  // namespace engine::testing
