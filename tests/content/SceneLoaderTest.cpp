/*
 * Checks that scene files turn into live objects as written, and that a bad file leaves no trace.
 * The loading tests take the returned roots and follow references, events and assets from there,
 * comparing addresses where identity matters. The malformed test stands apart: it builds a new
 * world for each bad file, expects a ContentError with its place and text, and steps the world on
 * to see that nothing was left over. Later tests cover templates, whose instances need references
 * into their own copy, and a component whose Component base is not its first.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "tests/content/ContentWorld.h"

namespace content_test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Allows for rounding in float transforms; values further apart than 0.0001 on an axis fail.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected) {
  EXPECT_LT(engine::math::Angle(actual, expected), 0.01f);
}

using SceneLoaderTest = ContentWorld;

TEST_F(SceneLoaderTest, ReadsEveryKindOfValueOfAScene) {
  const std::vector<SceneObject*> roots = Load("scenes/Full.json");
  // ASSERT rather than EXPECT, as the code below indexes into roots and would read past its end.
  ASSERT_EQ(roots.size(), 2u);
  SceneObject& front = *roots[0];
  SceneObject& back = *roots[1];
  SceneObject& lamp = front.transform().GetChild(0)->sceneObject();

  EXPECT_EQ(front.name(), "FrontDoor");
  EXPECT_EQ(front.tag(), "Enemy");
  EXPECT_EQ(front.layer(), 9);
  ExpectNear(front.transform().localPosition(), {1, 2, 3});
  ExpectSameRotation(front.transform().localRotation(), engine::math::Euler(0, 90, 0));
  ExpectNear(front.transform().localScale(), {2, 2, 2});
  EXPECT_EQ(lamp.name(), "Lamp");
  ExpectNear(lamp.transform().localPosition(), {0, 1, 0});

  const Door& door = *front.GetComponent<Door>();
  EXPECT_FLOAT_EQ(door.speed, 2);
  EXPECT_EQ(door.count, -3);
  EXPECT_TRUE(door.locked);
  EXPECT_EQ(door.label, "front");
  ExpectNear(door.offset, {0.5f, 1, -1});
  ExpectSameRotation(door.tilt, engine::math::Euler(30, 0, 0));
  EXPECT_EQ(door.tint, (engine::Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
  // Bits 8 and 9 are the layers Player and Enemy of the fixture's settings.
  EXPECT_EQ(door.mask.bits, (1u << 8) | (1u << 9));
  EXPECT_EQ(door.mode, DoorMode::Locked);
  EXPECT_FLOAT_EQ(door.hinge.angle, 45);
  ExpectNear(door.hinge.axis, {1, 0, 0});
  ASSERT_EQ(door.hinges.size(), 2u);
  EXPECT_FLOAT_EQ(door.hinges[0].angle, 10);
  ExpectNear(door.hinges[0].axis, {0, 1, 0});  // left at its default
  ExpectNear(door.hinges[1].axis, {0, 0, 1});
  EXPECT_EQ(door.weights, (std::vector<float>{0.25f, 1}));

  // References, forward ones included: the object, its first component of a type, a transform.
  EXPECT_EQ(door.target.Get(), &back);
  EXPECT_EQ(door.partner.Get(), back.GetComponent<Door>());
  EXPECT_EQ(door.anchor.Get(), &lamp.transform());
  EXPECT_EQ(door.lamp.Get(), lamp.GetComponent<Lamp>());
  EXPECT_EQ(lamp.GetComponent<Lamp>()->door.Get(), &door);
  EXPECT_EQ(back.GetComponent<Door>()->partner.Get(), &door);

  // A data asset of a derived type, and the asset it refers to, shared with every other user.
  const auto* master = dynamic_cast<const MasterKeyData*>(door.key.Get());
  // The field is declared as KeyData, yet the asset must be created as its own derived type, or
  // the cast gives null and opens could not be read.
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(door.key.path(), "data/MasterKey.json");
  EXPECT_EQ(master->opens, 3);
  ASSERT_TRUE(master->next);
  EXPECT_EQ(master->next->label, "brass");
  // Same address, not just equal content: a later load of the path returns the asset that the
  // reference already holds.
  EXPECT_EQ(master->next.Get(), AssetsOf(world()).Load<KeyData>("data/Key.json").get());

  // The back door is inactive and its component disabled, yet references to it were resolved above
  // and the event below still calls it.
  EXPECT_FALSE(back.activeFlag());
  EXPECT_FALSE(back.GetComponent<Door>()->enabled());
  EXPECT_EQ(back.GetComponent<Door>()->tint, (engine::Color{0, 0.5f, 1, 1}));

  // The event's bindings, in order: a named component, the first one with the operation, an id
  // given to a component; each with its argument.
  front.GetComponent<Door>()->Open();
  // One Open raises the whole list: the lamp is lit once, and the back door gets 3 knocks and one
  // greeting.
  EXPECT_EQ(lamp.GetComponent<Lamp>()->lit, 1);
  EXPECT_EQ(back.GetComponent<Door>()->knocks, 3);
  EXPECT_EQ(back.GetComponent<Door>()->greetings, (std::vector<std::string>{"hello"}));
}

TEST_F(SceneLoaderTest, AwakesObjectsOnlyOnceTheWholeFileHasLoaded) {
  Load("scenes/Awakening.json");
  // Early names an object further down the file, so it sees Late only if references are resolved
  // before its OnLoaded runs.
  ASSERT_TRUE(log().Contains("OnLoaded Early sees Late"));
  std::vector<std::string> awakes;
  for (const engine::LogLine& line : log().Lines()) {
    if (line.text.starts_with("OnLoaded")) {
      awakes.push_back(line.text);
    }
  }
  // File order, one line per Probe; Late watches nothing.
  EXPECT_EQ(awakes, (std::vector<std::string>{"OnLoaded Early sees Late", "OnLoaded Late sees nothing"}));
}

struct MalformedCase {
  const char* file;
  const char* jsonPath;
  const char* message;  // a part of what the error says
};

TEST(SceneLoaderMalformed, RejectsTheFileWithWhereAndWhatAndKeepsNothingOfIt) {
  // Each entry is the file, the JSON path of the fault and a part of the text. A fault inside a
  // template is reported at the scene's template key, with the template's own file and path inside
  // the message, as nested_overflow.json shows. A repeated id is reported at its second use, and
  // the text names the first.
  const MalformedCase cases[] = {
      {"syntax.json", "/objects/0", "syntax error at line 2, column 16"},
      {"number_overflow.json", "/objects/0/components/0/fields/speed",
       "expected a number a double can hold, found 1e400 at line 2, column 69"},
      {"duplicate_key.json", "/objects/0/name", "found \"name\" again at line 2, column 33"},
      {"bad_encoding.json", "/objects/0",
       "syntax error at line 2, column 13 (byte 26): syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte; last read: '\"\\xff'"},
      {"nested_overflow.json", "/objects/1/template",
       "templates/Overflowing.json: at /objects/0/components/0/fields/speed: expected a number a double can "
       "hold, found -2e308 at line 3, column 55"},
      {"unknown_type.json", "/objects/1/components/0/type",
       "unknown component type 'Dor' (did you mean Door?)"},
      {"unknown_field.json", "/objects/1/components/0/fields/sped",
       "unknown field 'sped' of Door (did you mean speed?)"},
      {"wrong_type.json", "/objects/1/components/0/fields/speed",
       "expected a number, found a string \"fast\""},
      {"dangling.json", "/objects/1/components/0/fields/partner",
       "no object with id 'nobody' of type Door in this file"},
      {"unknown_layer.json", "/objects/1/layer", "unknown layer 'Enemys' (did you mean Enemy?)"},
      {"unknown_tag.json", "/objects/1/tag", "unknown tag 'Boss'"},
      {"unknown_operation.json", "/objects/1/components/1/fields/onOpen/0/operation",
       "unknown operation 'Explode' of Lamp"},
      {"leaves_content.json", "/objects/1/components/0/fields/key", "it climbs out with '..'"},
      {"absolute_path.json", "/objects/1/components/0/fields/key", "it is absolute"},
      {"wrong_asset_type.json", "/objects/1/components/0/fields/key",
       "expected a data asset of type KeyData, found LockData"},
      {"duplicate_id.json", "/objects/2/id", "the id 'early' is already used at /objects/1/id"},
      {"template_cycle.json", "/objects/1/template",
       "cycle templates/LoopA.json -> templates/LoopB.json -> templates/LoopA.json"},
      {"template_inner_id.json", "/objects/1/components/0/fields/target", "no object with id 'barrel'"},
      {"woken_template.json", "/objects/2/components/0/type", "unknown component type 'Dor'"},
  };
  for (const MalformedCase& malformed : cases) {
    SCOPED_TRACE(malformed.file);
    // A new world for each file, so nothing a former case left in its world, such as an asset or a
    // log line, can hide or cause a failure.
    engine::testing::TestWorld test(engine::testing::TestWorld::Fixture("content"));
    RegisterContentTestTypes(TypesOf(test.world()));
    const std::size_t objectsBefore = test.scene().objectCount();
    const std::string path = std::string("scenes/bad/") + malformed.file;

    try {
      engine::SceneLoader(test.world()).LoadInto(test.scene(), path);
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
      EXPECT_EQ(error.file(), path);
      EXPECT_EQ(error.jsonPath(), malformed.jsonPath);
      EXPECT_NE(std::string(error.what()).find(malformed.message), std::string::npos) << error.what();
    }
    // Gives an OnLoaded or a creation that was merely put off the chance to happen before the
    // checks.
    test.Step(2);
    EXPECT_EQ(test.scene().objectCount(), objectsBefore);
    EXPECT_EQ(test.world().Find("Early"), nullptr);
    for (const engine::LogLine& line : test.log().Lines()) {
      EXPECT_FALSE(line.text.starts_with("OnLoaded")) << line.text;
      // The failure reaches the caller as an exception; it must not be logged as an error too.
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
  }
}

TEST_F(SceneLoaderTest, TemplateInstancesReferToTheirOwnCopy) {
  const std::vector<SceneObject*> roots = Load("scenes/Turrets.json");
  ASSERT_EQ(roots.size(), 3u);
  SceneObject& left = *roots[0];
  SceneObject& right = *roots[1];
  SceneObject& leftBarrel = left.transform().Find("Barrel")->sceneObject();
  SceneObject& rightBarrel = right.transform().Find("Barrel")->sceneObject();
  Door& leftDoor = *left.GetComponent<Door>();
  Door& rightDoor = *right.GetComponent<Door>();

  EXPECT_EQ(left.name(), "LeftTurret");
  EXPECT_EQ(left.tag(), "Enemy");
  ExpectNear(left.transform().localPosition(), {-5, 0, 0});
  // The barrel sits 1 above its turret, so placing the instance at x = -5 carries it to (-5, 1,
  // 0).
  ExpectNear(leftBarrel.transform().position(), {-5, 1, 0});
  // A speed of 9 on the left instance must not reach the right one.
  EXPECT_FLOAT_EQ(leftDoor.speed, 9);
  EXPECT_FLOAT_EQ(rightDoor.speed, 1);

  EXPECT_EQ(leftDoor.target.Get(), &leftBarrel);
  EXPECT_EQ(leftDoor.anchor.Get(), &leftBarrel.transform());
  EXPECT_EQ(leftDoor.lamp.Get(), leftBarrel.GetComponent<Lamp>());
  EXPECT_EQ(leftBarrel.GetComponent<Lamp>()->door.Get(), &leftDoor);
  EXPECT_EQ(rightDoor.target.Get(), &rightBarrel);
  EXPECT_EQ(rightBarrel.GetComponent<Lamp>()->door.Get(), &rightDoor);

  leftDoor.Open();
  // The event's binding leads to the copy as well, so opening the left door lights the left lamp
  // and not the right one.
  EXPECT_EQ(leftBarrel.GetComponent<Lamp>()->lit, 1);
  EXPECT_EQ(rightBarrel.GetComponent<Lamp>()->lit, 0);

  // The instance's id names the copy's root.
  EXPECT_EQ(roots[2]->GetComponent<Lamp>()->door.Get(), &leftDoor);

  // The template itself stays out of the world, referring to its own tree.
  EXPECT_EQ(world().FindAll<Door>(true).size(), 2u);
  EXPECT_EQ(world().Find("Turret"), nullptr);
  const auto original = AssetsOf(world()).Load<SceneObject>("templates/Turret.json");
  EXPECT_EQ(original->GetComponent<Door>()->target.Get(),
            &original->transform().Find("Barrel")->sceneObject());
}

TEST_F(SceneLoaderTest, ASceneReachesIntoATemplateInstanceByItsIdAndTheNamesBelowIt) {
  const std::vector<SceneObject*> roots = LoadDocument(engine::Json::parse(R"({"objects": [
    {"template": "templates/Turret.json", "id": "turret"},
    {"name": "Watcher", "components": [{"type": "Door", "fields": {
      "target": "turret/Barrel", "anchor": "turret/Barrel", "lamp": "turret/Barrel"}}]}]})"));
  ASSERT_EQ(roots.size(), 2u);
  SceneObject& barrel = roots[0]->transform().Find("Barrel")->sceneObject();
  // One string, three results: the field's type decides whether turret/Barrel gives the object,
  // its transform or its Lamp.
  const Door& watcher = *roots[1]->GetComponent<Door>();
  EXPECT_EQ(watcher.target.Get(), &barrel);
  EXPECT_EQ(watcher.anchor.Get(), &barrel.transform());
  EXPECT_EQ(watcher.lamp.Get(), barrel.GetComponent<Lamp>());

  // A wrong child, a wrong id and a trailing slash: none of them is matched loosely, and the error
  // quotes the text as it was written.
  for (const char* missing : {"turret/Muzzle", "nobody/Barrel", "turret/Barrel/"}) {
    const engine::ContentError error = LoadError([&] {
      LoadDocument({{"objects",
                     {{{"template", "templates/Turret.json"}, {"id", "turret"}},
                      {{"components", {{{"type", "Door"}, {"fields", {{"target", missing}}}}}}}}}});
    });
    EXPECT_NE(error.expected().find("no object with id '" + std::string(missing) + "'"), std::string::npos)
        << error.what();
  }
}

TEST_F(SceneLoaderTest, ATemplateMayBeAnInstanceOfAnotherTemplate) {
  const std::size_t objectsBefore = scene().objectCount();
  const auto variant = AssetsOf(world()).Load<SceneObject>("templates/Variant.json");
  // Loading a template builds its tree outside the scene, so the count stays as it was.
  EXPECT_EQ(scene().objectCount(), objectsBefore);
  EXPECT_EQ(variant->name(), "TurretVariant");
  EXPECT_FLOAT_EQ(variant->GetComponent<Door>()->speed, 4);
  EXPECT_EQ(variant->GetComponent<Door>()->target.Get(), &variant->transform().Find("Barrel")->sceneObject());

  const std::vector<SceneObject*> roots =
      LoadDocument({{"objects", {{{"template", "templates/Variant.json"}, {"name", "Placed"}}}}});
  ASSERT_EQ(roots.size(), 1u);
  // The variant's speed of 4 holds in the placed copy, and the target leads to the copy's own
  // Barrel, across both levels of templates.
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<Door>()->speed, 4);
  EXPECT_EQ(roots[0]->GetComponent<Door>()->target.Get(),
            &roots[0]->transform().Find("Barrel")->sceneObject());
}

// Has a virtual destructor and a member, so it takes up room of its own within a Shield.
struct Damageable {
  virtual ~Damageable() = default;
  int hits = 0;
};

// The component part is not at the start of the object, as with classes that implement an
// interface before deriving from Component.
class Shield : public Damageable, public engine::Component {
 public:
  float strength = 0;
  std::string label;

  static void Reflect(engine::TypeBuilder<Shield>& type) {
    type.Name("Shield").Field("strength", &Shield::strength).Field("label", &Shield::label);
  }
};

TEST_F(SceneLoaderTest, FieldsOfAComponentWithAnotherFirstBaseLandInTheirMembers) {
  // Shield is not among the types that the fixture registers.
  TypesOf(world()).Register<Shield>();
  const std::vector<SceneObject*> roots = LoadDocument(engine::Json::parse(
      R"({"objects": [{"components": [{"type": "Shield", "fields": {"strength": 5, "label": "oak"}}]}]})"));
  const Shield& shield = *roots[0]->GetComponent<Shield>();
  // The place of a member must be worked out from the Shield and not from the address of its
  // Component part, or 5 and oak would land beside their members. For the same reason hits is
  // checked to be still 0.
  EXPECT_FLOAT_EQ(shield.strength, 5);
  EXPECT_EQ(shield.label, "oak");
  EXPECT_EQ(shield.hits, 0);
}

}  // namespace
}  // namespace content_test
