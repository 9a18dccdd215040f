/*
 * Builds weapon HUDs from JSON made in memory, raises the static VHUIActions events and checks
 * which panels show, with what caption and icon. Panel, Group and Hud agree on ids: the manager's
 * fields name objects by the same prefix and suffix that the layout gives them. The fixture loads
 * the scene and steps once, so that the manager is ready before the first event. Because the
 * events belong to no world, any HUD alive at the time reacts to them, and a destroyed one must
 * leave no listener behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "tests/support/TestWorld.h"
#include "weapons/VHUIActions.h"
#include "weapons/VHUIManager.h"
#include "weapons/WeaponRegistration.h"

namespace weapons_test {
namespace {

using engine::Json;
using Varnhold::ThirdPersonController::VHUIActions;
using Varnhold::ThirdPersonController::VHUIManager;

// Left without fields, a component gets an empty object and keeps its defaults.
Json Component(const std::string& type, const Json& fields = Json::object()) {
  return {{"type", type}, {"fields", fields}};
}

// A panel as content writes it: shown in the file (the HUD must hide it), a caption and an icon.
Json Panel(const std::string& id, const std::string& caption) {
  // The order of the children matters: Caption() and Icon() in the fixture take child 0 as the
  // text and child 1 as the image. The child names repeat in each panel, so only the ids tell them
  // apart.
  return {{"id", id},
          {"name", id},
          {"components", Json::array({Component("UiRect")})},
          {"children",
           Json::array(
               {{{"id", id + "Text"},
                 {"name", "Caption"},
                 {"components", Json::array({Component("UiRect"), Component("Text", {{"text", caption}})})}},
                {{"id", id + "Icon"},
                 {"name", "Icon"},
                 {"components", Json::array({Component("UiRect"), Component("Image")})}}})}};
}

// The suffixes must stay the same as in Panel, or the references would point to no object:
// "hudMelee" yields hudMelee, hudMeleeText and hudMeleeIcon.
Json Group(const std::string& id) {
  return {{"UIPanel", id}, {"ItemText", id + "Text"}, {"ItemImage", id + "Icon"}};
}

// One HUD: the prompt and the four weapon panels inside their group, all with ids prefixed by `hud`.
Json Hud(const std::string& hud) {
  // The prefix keeps two HUDs in one scene apart. _weaponPanels refers to the parent of the four
  // weapon panels; the prompt lies outside it, so hiding the group does not touch the prompt.
  const Json fields = {
      {"_itemPickUpUI", Group(hud + "Prompt")},       {"_primaryWeaponUI1", Group(hud + "Primary1")},
      {"_primaryWeaponUI2", Group(hud + "Primary2")}, {"_secondaryWeaponUI", Group(hud + "Secondary")},
      {"_meleeWeaponUI", Group(hud + "Melee")},       {"_weaponPanels", hud + "Panels"}};
  return {{"id", hud},
          {"name", hud},
          {"components",
           Json::array({Component("Canvas"), Component("UiRect"), Component("VHUIManager", fields)})},
          {"children",
           Json::array({Panel(hud + "Prompt", "Press E"),
                        {{"id", hud + "Panels"},
                         {"name", hud + "Panels"},
                         {"components", Json::array({Component("UiRect")})},
                         {"children",
                          Json::array({Panel(hud + "Primary1", "-/-"), Panel(hud + "Primary2", "-/-"),
                                       Panel(hud + "Secondary", "-/-"), Panel(hud + "Melee", "Knife")})}}})}};
}

// Gives each test a world with UI and weapon types, and finds objects by name so that tests can
// ask what a panel shows.
class WeaponHud : public ::testing::Test {
 protected:
  WeaponHud() {
    engine::RegisterUi(test.world());
    RegisterWeapons(test.world());
  }

  void Load(const Json& objects) {
    engine::SceneLoader(test.world()).LoadInto(test.scene(), Json{{"objects", objects}}, "hud.json");
    // A test raises its events only after this frame, in which the HUD has come up and hidden its
    // panels.
    test.Step();
  }

  engine::SceneObject& Object(const std::string& name) {
    for (engine::SceneObject* root : test.scene().rootObjects()) {
      if (engine::SceneObject* found = Named(*root, name)) {
        return *found;
      }
    }
    // A wrong name ends the test with a clear message, so callers can use the returned reference
    // without a check.
    throw std::out_of_range("no object named " + name);
  }
  // Reads the object's own flag and not its parents', so a panel can count as shown while its
  // group is hidden. Tests that care about the parents use activeInTree().
  bool Shown(const std::string& name) { return Object(name).activeFlag(); }
  std::string Caption(const std::string& panel) {
    return Object(panel).transform().GetChild(0)->sceneObject().GetComponent<engine::Text>()->text();
  }
  engine::AssetRef<engine::Sprite> Icon(const std::string& panel) {
    return Object(panel).transform().GetChild(1)->sceneObject().GetComponent<engine::Image>()->sprite();
  }
  // Pairs the loaded sprite with its path, giving the same kind of reference that an Image holds,
  // so the two can be compared.
  engine::AssetRef<engine::Sprite> Sprite(const std::string& path) {
    return {AssetsOf(test.world()).Load<engine::Sprite>(path), path};
  }

  engine::testing::TestWorld test;

 private:
  // Searches depth first, starting with the object itself, and returns null when the whole subtree
  // has no match. With duplicate names the first one found wins.
  static engine::SceneObject* Named(engine::SceneObject& object, const std::string& name) {
    if (object.name() == name) {
      return &object;
    }
    for (engine::Transform* child : object.transform().children()) {
      if (engine::SceneObject* found = Named(child->sceneObject(), name)) {
        return found;
      }
    }
    return nullptr;
  }
};

// The layout sets no panel to hidden, so the hiding seen here must come from the HUD itself. It
// changes visibility only: the knife's caption is still there.
TEST_F(WeaponHud, EverythingStartsHiddenWhateverTheLayoutShows) {
  Load(Json::array({Hud("hud")}));
  for (const char* name :
       {"hudPrompt", "hudPrimary1", "hudPrimary2", "hudSecondary", "hudMelee", "hudPanels"}) {
    EXPECT_FALSE(Shown(name)) << name;
  }
  EXPECT_EQ(Caption("hudMelee"), "Knife");
}

TEST_F(WeaponHud, ARifleTakenIntoTheHandShowsItsCounterAndOneShotLowersItAtOnce) {
  Load(Json::array({Hud("hud")}));
  const auto rifle = Sprite("ui/images/weapons/KestrelRifle.png");
  VHUIActions::SetPrimaryWeaponUI.Raise(1, rifle, 30, 0);
  VHUIActions::SetWeaponUI.Raise(true);
  EXPECT_TRUE(Shown("hudPanels"));
  EXPECT_TRUE(Shown("hudPrimary1"));
  // Read without a step after the event, so the HUD must update within Raise. The caption is the
  // current ammunition, a slash, and the total.
  EXPECT_EQ(Caption("hudPrimary1"), "30/0");
  EXPECT_EQ(Icon("hudPrimary1"), rifle);

  VHUIActions::SetPrimaryWeaponUI.Raise(1, rifle, 29, 0);
  EXPECT_EQ(Caption("hudPrimary1"), "29/0");
  EXPECT_FALSE(Shown("hudPrimary2"));
}

// One weapon index with its ammunition and the one panel that must react to it.
struct IndexCase {
  int index;
  const char* panel;  // the panel that shows it, or null for none
  int currentAmmo;
  int totalAmmo;
  const char* caption;  // what that panel reads afterwards
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const IndexCase& sample, std::ostream* out) {
  *out << "index " << sample.index;
}

class WeaponHudIndex : public WeaponHud, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(WeaponHudIndex, EachIndexFillsItsOwnPanelOnly) {
  const IndexCase& sample = GetParam();
  Load(Json::array({Hud("hud")}));
  const auto icon = Sprite("ui/images/weapons/SparrowPistol.png");
  VHUIActions::SetPrimaryWeaponUI.Raise(sample.index, icon, sample.currentAmmo, sample.totalAmmo);
  for (const char* panel : {"hudPrimary1", "hudPrimary2", "hudSecondary", "hudMelee"}) {
    // The null check guards the comparison, since a std::string must not be compared with a null
    // pointer. When no panel is named, all four must stay hidden and without an icon.
    const bool chosen = sample.panel != nullptr && std::string(panel) == sample.panel;
    EXPECT_EQ(Shown(panel), chosen) << panel;
    EXPECT_EQ(static_cast<bool>(Icon(panel)), chosen) << panel;
  }
  if (sample.panel != nullptr) {
    EXPECT_EQ(Caption(sample.panel), sample.caption);
  }
  EXPECT_FALSE(Shown("hudPanels")) << "only SetWeaponUI shows the group";
}

// Index 4 shows the knife without a counter, so its caption stays as laid out. Index 3 shows that
// a negative count is written as it is, "-3/7". The indices 0, 5 and -1 lie outside 1 to 4 and
// change nothing; their captions are not looked at.
INSTANTIATE_TEST_SUITE_P(Indices, WeaponHudIndex,
                         ::testing::Values(IndexCase{1, "hudPrimary1", 12, 60, "12/60"},
                                           IndexCase{2, "hudPrimary2", 0, 120, "0/120"},
                                           IndexCase{3, "hudSecondary", -3, 7, "-3/7"},
                                           IndexCase{4, "hudMelee", 0, 0, "Knife"},
                                           IndexCase{0, nullptr, 30, 0, ""}, IndexCase{5, nullptr, 30, 0, ""},
                                           IndexCase{-1, nullptr, 30, 0, ""}));

// Only the group is switched off, so the panels keep their own flags. When it comes back they are
// visible in the tree with the same caption and icon, without their events being raised again.
TEST_F(WeaponHud, HidingTheGroupKeepsThePanelsAndTheirContentForWhenItComesBack) {
  Load(Json::array({Hud("hud")}));
  const auto rifle = Sprite("ui/images/weapons/KestrelRifle.png");
  const auto knife = Sprite("ui/images/weapons/FieldKnife.png");
  VHUIActions::SetWeaponUI.Raise(true);
  VHUIActions::SetPrimaryWeaponUI.Raise(1, rifle, 30, 90);
  VHUIActions::SetPrimaryWeaponUI.Raise(4, knife, 0, 0);
  VHUIActions::SetWeaponUI.Raise(false);
  test.Step();
  EXPECT_FALSE(Shown("hudPanels"));
  EXPECT_FALSE(Object("hudPrimary1").activeInTree());
  VHUIActions::SetWeaponUI.Raise(true);
  EXPECT_TRUE(Object("hudPrimary1").activeInTree());
  EXPECT_TRUE(Object("hudMelee").activeInTree());
  EXPECT_EQ(Caption("hudPrimary1"), "30/90");
  EXPECT_EQ(Icon("hudMelee"), knife);
}

// An event for index 2 leaves panel 1 as it was. When the second rifle is then shown under index 1
// it replaces the first, and panel 2 keeps showing it as well, because nothing clears a panel.
TEST_F(WeaponHud, APanelKeepsADroppedWeaponUntilAnotherOfItsIndexIsShown) {
  Load(Json::array({Hud("hud")}));
  const auto first = Sprite("ui/images/weapons/KestrelRifle.png");
  const auto second = Sprite("ui/images/weapons/WardenRifle.png");
  VHUIActions::SetPrimaryWeaponUI.Raise(1, first, 7, 30);
  VHUIActions::SetPrimaryWeaponUI.Raise(2, second, 20, 0);
  EXPECT_EQ(Icon("hudPrimary1"), first);
  VHUIActions::SetPrimaryWeaponUI.Raise(1, second, 20, 0);
  EXPECT_EQ(Icon("hudPrimary1"), second);
  EXPECT_EQ(Caption("hudPrimary1"), "20/0");
  EXPECT_EQ(Caption("hudPrimary2"), "20/0");
}

// Hiding must also wipe the item's name and icon, so that the old item cannot flash up with the
// next prompt. Both ways of hiding, with an empty name and with no name, have to end the same.
TEST_F(WeaponHud, ThePromptShowsTheItemAndLeavesNothingBehindWhenThePlayerWalksAway) {
  Load(Json::array({Hud("hud")}));
  const auto ammo = Sprite("ui/images/weapons/RifleAmmoCan.png");
  VHUIActions::ShowItemPickUp.Raise(true, ammo, std::string("Rifle Rounds"));
  EXPECT_TRUE(Shown("hudPrompt"));
  EXPECT_EQ(Caption("hudPrompt"), "Rifle Rounds");
  EXPECT_EQ(Icon("hudPrompt"), ammo);

  VHUIActions::ShowItemPickUp.Raise(false, {}, std::string());
  EXPECT_FALSE(Shown("hudPrompt"));
  EXPECT_EQ(Caption("hudPrompt"), "");
  EXPECT_FALSE(Icon("hudPrompt"));

  // The ammunition pick-up hides it with no name at all.
  VHUIActions::ShowItemPickUp.Raise(true, ammo, std::string("Rifle Rounds"));
  VHUIActions::ShowItemPickUp.Raise(false, {}, std::nullopt);
  EXPECT_FALSE(Shown("hudPrompt"));
  EXPECT_EQ(Caption("hudPrompt"), "");
}

// Both managers listen to the same events, so a single Raise has to reach each of them.
TEST_F(WeaponHud, TwoHudsBothShowEverything) {
  Load(Json::array({Hud("left"), Hud("right")}));
  const auto pistol = Sprite("ui/images/weapons/SparrowPistol.png");
  VHUIActions::SetWeaponUI.Raise(true);
  VHUIActions::SetPrimaryWeaponUI.Raise(3, pistol, 11, 24);
  VHUIActions::ShowItemPickUp.Raise(true, pistol, std::string("Sparrow"));
  // Copied into a std::string because the list holds plain character pointers, which cannot be
  // joined with a suffix by +.
  for (const std::string hud : {"left", "right"}) {
    EXPECT_TRUE(Shown(hud + "Panels")) << hud;
    EXPECT_EQ(Caption(hud + "Secondary"), "11/24") << hud;
    EXPECT_EQ(Caption(hud + "Prompt"), "Sparrow") << hud;
  }
}

TEST_F(WeaponHud, ADisabledHudHearsNothingAndADestroyedOneLeavesNoListener) {
  Load(Json::array({Hud("hud")}));
  auto* manager = Object("hud").GetComponent<VHUIManager>();
  // Events raised while the manager is disabled are lost and not made up for later, so the test
  // raises the weapon event again after enabling it.
  manager->SetEnabled(false);
  VHUIActions::SetPrimaryWeaponUI.Raise(1, {}, 30, 0);
  VHUIActions::SetWeaponUI.Raise(true);
  EXPECT_FALSE(Shown("hudPrimary1"));
  EXPECT_FALSE(Shown("hudPanels"));

  manager->SetEnabled(true);
  VHUIActions::SetPrimaryWeaponUI.Raise(1, {}, 30, 0);
  EXPECT_EQ(Caption("hudPrimary1"), "30/0");

  test.world().Destroy(Object("hud"));
  // The counts are read after a step, when the destruction has been carried out. The events
  // outlive the world, so a listener left behind would be called on a manager that no longer
  // exists.
  test.Step();
  EXPECT_EQ(VHUIActions::ShowItemPickUp.listenerCount(), 0u);
  EXPECT_EQ(VHUIActions::SetPrimaryWeaponUI.listenerCount(), 0u);
  EXPECT_EQ(VHUIActions::SetWeaponUI.listenerCount(), 0u);
}

// None of the manager's references is set here. Index 1 and index 4 are both tried because one
// writes a counter and the other does not, and neither may log an error.
TEST_F(WeaponHud, AHudWithoutItsElementsTakesEveryEventQuietly) {
  Load(Json::array({{{"name", "Bare HUD"}, {"components", Json::array({Component("VHUIManager")})}}}));
  VHUIActions::ShowItemPickUp.Raise(true, {}, std::string("Nothing"));
  VHUIActions::SetPrimaryWeaponUI.Raise(1, {}, 30, 0);
  VHUIActions::SetPrimaryWeaponUI.Raise(4, {}, 0, 0);
  VHUIActions::SetWeaponUI.Raise(true);
  test.Step();
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace weapons_test
