// Menus without a pointer: the gamepad's pad and A button, and the keys that open the pause menu.
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "frontend/MenuNavigation.h"
#include "frontend/PauseControls.h"
#include "player/CursorLock.h"
#include "tests/frontend/MenuTestWorld.h"

namespace frontend_test {
namespace {

// A canvas with a column of three buttons (top to bottom) that count their clicks.
struct ButtonColumn {
  // The object graph is built before a single frame runs, so components begin together in the step
  // at the end. The listeners hold this object's address, so a column has to stay where it was
  // constructed.
  ButtonColumn() {
    engine::SceneObject& canvas = game.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaling>().SetScalingMode(
        engine::CanvasScaling::ScaleMode::FixedPixels);
    canvas.AddComponent<engine::UiRect>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& object = game.Create("Button " + std::to_string(i));
      object.transform().SetParent(&canvas.transform(), false);
      auto& rect = object.AddComponent<engine::UiRect>();
      // The offsets come out as 100, 0 and -100, so index 0 is the highest button. With a height
      // of 60 that leaves gaps of 40 between neighbours.
      rect.SetAnchorOffset(engine::Vector2(0, 100 - 100 * i));
      rect.SetSizeAdjust(engine::Vector2(200, 60));
      auto& image = object.AddComponent<engine::Image>();
      auto& button = object.AddComponent<engine::Button>();
      button.SetTargetGraphic(&image);
      // The index is captured by value, because the loop variable is gone by the time a click
      // arrives.
      button.clicked().AddListener(button, [this, i] { ++clicks[i]; });
      buttons[i] = &button;
    }
    // The navigation's menu reference stays unset here, and the pad then drives the buttons
    // straight away. The in-level test sets it to get the other behaviour.
    navigation = &game.Create("Navigation").AddComponent<MenuNavigation>();
    game.Step();
  }

  // Holds the button for one frame and releases it for the next, so that two calls in a row count
  // as two presses and not as one long hold.
  void Pad(engine::GamepadButton button) {
    input().SetGamepadButton(button, true);
    game.Step();
    input().SetGamepadButton(button, false);
    game.Step();
  }
  engine::InputSimulation& input() { return game.world().System<engine::InputManager>().simulation(); }

  MenuTestWorld game;
  engine::Button* buttons[3] = {};
  int clicks[3] = {};
  MenuNavigation* navigation = nullptr;
};

TEST(GamepadMenus, ThePadWalksTheColumnAndAPressesTheHighlightedButton) {
  ButtonColumn menu;
  menu.Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(menu.navigation->selected(), menu.buttons[0]) << "the first press picks the top one";
  // Two presses from button 0 must end on button 2, which shows that one press moves one place.
  menu.Pad(engine::GamepadButton::DpadDown);
  menu.Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(menu.navigation->selected(), menu.buttons[2]);
  menu.Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(menu.navigation->selected(), menu.buttons[2]) << "nothing further down";
  menu.Pad(engine::GamepadButton::DpadUp);
  EXPECT_EQ(menu.navigation->selected(), menu.buttons[1]);
  // The highlight is read from the graphic the button tints, so the test covers what is drawn as
  // well as what is selected.
  EXPECT_EQ(menu.buttons[1]->tinted()->color(), menu.navigation->highlightColor);
  menu.Pad(engine::GamepadButton::A);
  menu.game.Step();  // the UI routes the release it was handed in the next frame
  EXPECT_EQ(menu.clicks[0], 0);
  EXPECT_EQ(menu.clicks[1], 1);
  EXPECT_EQ(menu.clicks[2], 0);
}

TEST(GamepadMenus, AButtonThatCannotBeUsedIsPassedOver) {
  ButtonColumn menu;
  // Disabled before the first press, so the second press has to go from 0 straight to 2.
  menu.buttons[1]->SetInteractable(false);
  menu.Pad(engine::GamepadButton::DpadDown);
  menu.Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(menu.navigation->selected(), menu.buttons[2]);
}

TEST(GamepadMenus, InALevelThePadPlaysTheGameUntilTheMenuPauses) {
  ButtonColumn menu;
  auto& settings = menu.game.Create("Menu").AddComponent<SettingsMenu>();
  // Once a menu is referenced, the pad moves the selection only while that menu is paused.
  menu.navigation->menu = engine::Ref<SettingsMenu>(&settings);
  menu.Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(menu.navigation->selected(), nullptr);
  // Paused() is a toggle: this call opens the pause and the next one closes it.
  settings.Paused();
  menu.Pad(engine::GamepadButton::DpadDown);
  EXPECT_EQ(menu.navigation->selected(), menu.buttons[0]);
  settings.Paused();
  // The selection is dropped during a frame, not inside Paused(), hence the step before looking.
  menu.game.Step();
  EXPECT_EQ(menu.navigation->selected(), nullptr);
  EXPECT_NE(menu.buttons[0]->tinted()->color(), menu.navigation->highlightColor) << "its own colour back";
}

TEST(PauseKeys, EscapeAndStartAskForThePauseMenuAndTheCursorFollowsTheMenu) {
  MenuTestWorld game;
  auto& cursorLock = game.Create("Player").AddComponent<CursorLock>();
  engine::SceneObject& level = game.Create("Level");
  auto& settings = level.AddComponent<SettingsMenu>();
  auto& keys = level.AddComponent<PauseControls>();
  keys.menu = engine::Ref<SettingsMenu>(&settings);
  // The controls merely raise a request. The toggling is wired up here, so one key press that
  // raised it twice would open and close the menu again.
  keys.pauseRequested.AddListener(settings, [&settings] { settings.Paused(); });
  engine::InputSimulation& input = game.world().System<engine::InputManager>().simulation();
  const engine::Cursor& cursor = game.world().System<engine::InputManager>().cursor();
  // SettingsMenu frees the cursor when it begins, so the captured state expected next has to be
  // set by CursorLock during these frames.
  game.Step(2);
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Captured);

  input.SetKey(engine::Key::Escape, true);
  // One frame with the key down and one with it up must give a single request, or the paused flag
  // would be back to false below.
  game.Step();
  input.SetKey(engine::Key::Escape, false);
  game.Step();
  EXPECT_TRUE(settings.paused);
  EXPECT_FALSE(cursorLock.isCursorLocked);
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Free);

  settings.Paused();  // closed by the menu's own button
  // No key is involved this time: the cursor has to follow the menu's state, whoever changed it.
  game.Step(2);
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Captured) << "captured again with the menu shut";

  // The same sequence with the gamepad, starting again from a closed menu and a captured cursor.
  input.SetGamepadButton(engine::GamepadButton::StartButton, true);
  game.Step();
  input.SetGamepadButton(engine::GamepadButton::StartButton, false);
  game.Step();
  EXPECT_TRUE(settings.paused);
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Free);
}

}  // namespace
}  // namespace frontend_test
