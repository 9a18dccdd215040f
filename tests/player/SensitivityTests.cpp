/*
 * Checks how a sensitivity slider, the two camera axes and the stored "save" value are kept in
 * step. The fixture supplies a camera, a slider and an empty menu object; each test prepares the
 * store or slider, adds the components under test and steps a frame so that they start. Later
 * changes to the slider are then followed to the axes and the store. The last test loads its own
 * scene, where the link from slider to Controller is made by content.
 */
#include <gtest/gtest.h>

#include "engine/render/FollowCamera.h"
#include "engine/render/PanTiltAim.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "player/CameraSensitivity.h"
#include "player/Controller.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {
namespace {

// A follow camera with its aim and a slider from 0 to 1 on a canvas; components are added by the
// tests so that each decides what the store holds first.
class Sensitivity : public ::testing::Test {
 protected:
  Sensitivity() {
    engine::SceneObject& camera = game.test.Create("Follow Camera");
    aim = &camera.AddComponent<engine::PanTiltAim>();
    followCamera = &camera.AddComponent<engine::FollowCamera>();
    engine::SceneObject& canvas = game.test.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>();
    engine::SceneObject& sliderObject = game.test.Create("Slider");
    sliderObject.transform().SetParent(&canvas.transform(), false);
    sliderObject.AddComponent<engine::UiRect>();
    slider = &sliderObject.AddComponent<engine::Slider>();
    menu = &game.test.Create("Menu");
  }

  CameraSensitivity& AddCameraSensitivity() {
    auto& sensitivity = menu->AddComponent<CameraSensitivity>();
    // The references are filled in after the component is added, so this has to happen before the
    // next Step, in which the component first uses them.
    sensitivity.sensitivitySlider = slider;
    sensitivity.virtualCamera = followCamera;
    return sensitivity;
  }
  Controller& AddController() {
    auto& controller = menu->AddComponent<Controller>();
    controller.slider = slider;
    return controller;
  }

  void ExpectAxesAt(float speed) const {
    EXPECT_FLOAT_EQ(aim->pan.maxSpeed, speed);
    EXPECT_FLOAT_EQ(aim->tilt.maxSpeed, speed);
  }

  // Owns the objects behind the pointers below, which are valid only while it lives.
  PlayerTestWorld game;
  engine::PanTiltAim* aim = nullptr;
  engine::FollowCamera* followCamera = nullptr;
  engine::Slider* slider = nullptr;
  engine::SceneObject* menu = nullptr;
};

TEST_F(Sensitivity, AFreshInstallationStartsAtTheControllersSliderValue) {
  AddCameraSensitivity();
  AddController();
  game.Step();
  // Neither the store nor the test supplies a number, so 0.1 has to come from the component's own
  // default.
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
  ExpectAxesAt(0.1f);
  EXPECT_FLOAT_EQ(game.store().GetFloat("save"), 0.1f);
}

TEST_F(Sensitivity, TheStoredValueComesBackIntoTheSlider) {
  game.store().SetFloat("save", 0.7f);
  AddCameraSensitivity();
  // Offers a competing start value: the stored 0.7 must win over 0.25.
  AddController().sliderValue = 0.25f;
  game.Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
  ExpectAxesAt(0.7f);
}

TEST_F(Sensitivity, MovingTheSliderTurnsBothAxesAtOnceAndStoresIt) {
  AddCameraSensitivity();
  game.Step();
  slider->SetValue(0.3f);
  // No frame is stepped after SetValue, so the slider's notification alone must have done the
  // work.
  ExpectAxesAt(0.3f);
  EXPECT_FLOAT_EQ(game.store().GetFloat("save"), 0.3f);
}

TEST_F(Sensitivity, SaveFollowsTheSliderEveryFrameEvenWithoutANotification) {
  AddCameraSensitivity();
  game.Step();
  slider->SetValueWithoutNotify(0.45f);
  // Deleting the key means that the 0.45 read below can only have been written during the next
  // frame, without a notification.
  game.store().DeleteKey("save");
  game.Step();
  ExpectAxesAt(0.45f);
  EXPECT_FLOAT_EQ(game.store().GetFloat("save"), 0.45f);
}

TEST_F(Sensitivity, TheSlidersOwnRangeIsTheOnlyLimit) {
  AddCameraSensitivity();
  slider->SetMaxValue(5);
  game.Step();
  // The slider cuts 9 down to its maximum of 5, and the axes take that 5 without a limit of their
  // own.
  slider->SetValue(9);
  ExpectAxesAt(5);
}

// Content binds the Controller to the slider's notification; nothing connects it in code.
TEST(SensitivityController, StoresEveryChangeOfASliderBoundToIt) {
  PlayerTestWorld game;
  game.Load(engine::Json::parse(R"({"objects": [
    {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect"}],
     "children": [{"id": "slider", "name": "Slider", "components": [
       {"type": "UiRect"},
       {"type": "Slider", "fields": {"minValue": 0.05, "maxValue": 2,
         "valueChanged": [{"target": "menu", "component": "Controller", "operation": "OnSensitivityChanged"}]}}]}]},
    {"id": "menu", "name": "Menu", "components": [
      {"type": "Controller", "fields": {"slider": "slider", "sliderValue": 0.5}}]}]})"));
  game.Step();
  EXPECT_FLOAT_EQ(game.store().GetFloat("save"), 0.5f);
  game.Find("Canvas/Slider").GetComponent<engine::Slider>()->SetValue(1.25f);
  // Read without another step, so the store was written by the bound notification itself. The
  // value 1.25 lies within the slider's range of 0.05 to 2 and arrives uncut.
  EXPECT_FLOAT_EQ(game.store().GetFloat("save"), 1.25f);
}

}  // namespace
}  // namespace player_test
