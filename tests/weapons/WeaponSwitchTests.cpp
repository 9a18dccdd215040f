/*
 * Runs weapon switches from the button press to the weapon that ends up in the hand, with a fresh
 * ArmedYard for each case so that nothing carries over. The table test arranges the hand through
 * switch events, presses one button, then follows the animation until it has moved the weapons.
 * The other two tests press buttons in situations where no switch animation may start. Failure
 * messages carry the row, case or flag, because the checks run inside loops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/weapons/ArmedYard.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

// What the hand holds when the switch button goes down; every holster holds its weapon.
enum class InHand { Nothing, A, B, P, K };

// Button and trigger both end up behind the prefix "Switch" but are separate numberings. The row
// {InHand::A, 2, 3, "B"} presses button Switch2 with A in the hand, expects the animation Switch3,
// and then B in the hand. Pressing the held weapon's own button puts it away.
struct SwitchRow {
  InHand held;
  int button;         // "Switch1".."Switch4"
  int trigger;        // the switch animation that plays
  const char* drawn;  // the weapon in the hand once it has played, or "" for empty hands
};

// Every row of the switch table: the holster numbers each clip passes move the weapons.
const std::vector<SwitchRow> kRows = {
    {InHand::Nothing, 1, 1, "A"},  {InHand::Nothing, 2, 2, "B"}, {InHand::Nothing, 3, 5, "P"},
    {InHand::Nothing, 4, 10, "K"}, {InHand::A, 1, 1, ""},        {InHand::A, 2, 3, "B"},
    {InHand::A, 3, 6, "P"},        {InHand::A, 4, 12, "K"},      {InHand::B, 1, 4, "A"},
    {InHand::B, 2, 2, ""},         {InHand::B, 3, 7, "P"},       {InHand::B, 4, 13, "K"},
    {InHand::P, 1, 8, "A"},        {InHand::P, 2, 9, "B"},       {InHand::P, 3, 5, ""},
    {InHand::P, 4, 11, "K"},       {InHand::K, 1, 14, "A"},      {InHand::K, 2, 15, "B"},
    {InHand::K, 3, 16, "P"},       {InHand::K, 4, 10, ""},
};

// Indexed by enumerator value, so the names must stay in the order of InHand.
const char* Name(InHand held) {
  static const char* const kNames[] = {"", "A", "B", "P", "K"};
  return kNames[static_cast<int>(held)];
}

// From the four carried with A in the hand: holster A, then draw what the row holds.
void Hold(ArmedYard& yard, InHand held) {
  yard.SwitchEvent(1);
  // Turns the enumerator into a holster number: InHand::P has value 3 and raises event 3. Event 1
  // has already put A away by now, so for InHand::A the same event is raised twice, the second
  // time to draw it again.
  const int holster[] = {0, 1, 2, 3, 4};
  if (held != InHand::Nothing) {
    yard.SwitchEvent(holster[static_cast<int>(held)]);
  }
}

// Judges by where each carried item sits, not by the animator, so the tests can compare the two
// independently.
std::string InTheHand(ArmedYard& yard) {
  for (const auto& [name, item] : yard.carried) {
    if (ArmedYard::WhereIs(*item) == "RightHandRef") {
      return name;
    }
  }
  return "";
}

TEST(WeaponSwitch, EveryRowPlaysItsAnimationWhoseEventsMoveTheWeapons) {
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    for (const SwitchRow& row : kRows) {
      const std::string label = std::string("holding '") + Name(row.held) + "', Switch" +
                                std::to_string(row.button) + " at " + std::to_string(frameTime);
      ArmedYard yard;
      yard.CarryAllFour();
      Hold(yard, row.held);
      // A wrong starting hand would make every later check meaningless, so this one ends the whole
      // test instead of only recording a failure.
      ASSERT_EQ(InTheHand(yard), Name(row.held)) << label;
      const std::string button = "Switch" + std::to_string(row.button);
      yard.yard.input().SetButton(button, true);
      yard.yard.game.test.Step(1, frameTime);
      // The button is down for a single frame. The animation is checked right after that frame,
      // the IsSwitching flag one frame later.
      yard.yard.input().SetButton(button, false);
      EXPECT_TRUE(yard.WeaponLayerPlays("Switch" + std::to_string(row.trigger))) << label;
      yard.yard.game.test.Step(1, frameTime);
      EXPECT_TRUE(yard.yard.context().Animator().IsSwitching()) << label;
      // The time must cover the whole clip and its events, since the checks below expect the
      // switch to be over and the weapons moved.
      yard.yard.StepSeconds(1.5f, frameTime);
      EXPECT_FALSE(yard.yard.context().Animator().IsSwitching()) << label;
      EXPECT_EQ(InTheHand(yard), row.drawn) << label;
      const engine::SceneObject* drawn = *row.drawn ? yard.carried[row.drawn] : nullptr;
      // The animator's weapon index must follow the drawn weapon's data and return to 0 when the
      // hand ends up empty.
      EXPECT_FLOAT_EQ(yard.WeaponIndexParameter(),
                      drawn ? static_cast<float>(ArmedYard::WeaponOf(*drawn).Data->WeaponIndex) : 0.0f)
          << label;
    }
  }
}

bool AnySwitchPlays(const ArmedYard& yard) {
  // The table uses every trigger from 1 to 16; a new switch animation needs this bound raised, or
  // the negative tests would miss it.
  for (int trigger = 1; trigger <= 16; ++trigger) {
    if (yard.WeaponLayerPlays("Switch" + std::to_string(trigger))) {
      return true;
    }
  }
  return false;
}

// In the two-button case the pistol could be drawn by Switch3 alone, yet Switch1 with its empty
// holster is pressed too, and the frame must still switch nothing.
TEST(WeaponSwitch, AnEmptyTargetHolsterOrALaterButtonOfTheSameFrameSwitchesNothing) {
  struct Case {
    const char* name;
    std::vector<const char*> carried;  // picked up in this order
    bool holsterTheHand;
    std::vector<const char*> pressed;
  };
  const std::vector<Case> cases = {
      {"rifle First in hand, second holster empty", {"A"}, false, {"Switch2"}},
      {"hands empty, only the pistol holstered, Switch1 and Switch3 at once",
       {"P"},
       true,
       {"Switch1", "Switch3"}},
      {"hands empty, nothing carried", {}, false, {"Switch1"}},
  };
  const std::map<std::string, std::string> templates = {{"A", "templates/weapons/KestrelRifle.json"},
                                                        {"P", "templates/weapons/SparrowPistol.json"}};
  for (const Case& c : cases) {
    ArmedYard yard;
    for (const char* name : c.carried) {
      yard.PickUp(yard.Shipped(templates.at(name), {3, 0.1f, 3}));
    }
    if (c.holsterTheHand) {
      // Event 3 is the pistol's holster, so this flag only suits cases where the pistol is in the
      // hand.
      yard.SwitchEvent(3);
    }
    for (const char* button : c.pressed) {
      yard.yard.input().SetButton(button, true);
    }
    yard.yard.game.Step();
    EXPECT_FALSE(AnySwitchPlays(yard)) << c.name;
    EXPECT_FALSE(yard.yard.context().Animator().IsSwitching()) << c.name;
  }
}

// With A in the hand and B holstered, Switch2 would normally play Switch3, so silence here comes
// from the busy flag alone.
TEST(WeaponSwitch, ABusyPlayerSwitchesNothing) {
  for (const char* flag : {"IsReload", "IsMeleeAttacking", "IsSwitching"}) {
    ArmedYard yard;
    yard.CarryAllFour();
    yard.yard.animator().SetBool(flag, true);
    yard.yard.input().SetButton("Switch2", true);
    yard.yard.game.Step();
    EXPECT_FALSE(AnySwitchPlays(yard)) << flag;
  }
}

}  // namespace
}  // namespace weapon_test
