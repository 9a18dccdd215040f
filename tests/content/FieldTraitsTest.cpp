/*
 * Checks how JSON values become Door fields and how fields are written back. DoorDocument wraps a
 * set of fields in a fixed two-object document, and LoadDoor loads it and hands out the resulting
 * Door. Two tests run over tables: one pairs a value with a check of the member it fills, the
 * other pairs wrong fields with the path and text of their error. The last two write a loaded Door
 * as JSON and compare the result, and one of them also looks at what a copy takes over.
 */
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "tests/content/ContentWorld.h"

namespace content_test {
namespace {

using engine::Json;
using engine::SceneObject;

// A file of two objects: "lamp" (with a Lamp) and "door" (with a Door whose fields are given).
Json DoorDocument(const Json& fields) {
  // In nlohmann's brace syntax a list made of pairs that start with a string becomes an object,
  // and other lists become arrays. The number of braces therefore matters: dropping a level would
  // change the shape of the document. The Door ends up at /objects/1/components/0, which the error
  // tests count on.
  return {{"objects",
           {{{"id", "lamp"}, {"components", {{{"type", "Lamp"}}}}},
            {{"id", "door"}, {"components", {{{"type", "Door"}, {"fields", fields}}}}}}}};
}

class FieldTraitsTest : public ContentWorld {
 protected:
  Door& LoadDoor(const Json& fields) {
    // Each call adds two more objects to the same scene. The Door belongs to that scene, so the
    // reference stays good after roots is gone.
    const std::vector<SceneObject*> roots = LoadDocument(DoorDocument(fields));
    return *roots.at(1)->GetComponent<Door>();
  }
};

TEST_F(FieldTraitsTest, ReadsEachValueForm) {
  struct Case {
    const char* field;
    Json value;
    std::function<void(const Door&)> check;
  };
  // The mask of Player and Default is bits 8 and 0, that is 256 + 1 = 257; 4294967295 is 2^32 - 1,
  // one bit for each of the 32 layers. The count of -2147483648 is the smallest value a 32-bit int
  // holds, so it tests the lower edge of the range.
  const Case cases[] = {
      {"speed", 3, [](const Door& door) { EXPECT_FLOAT_EQ(door.speed, 3); }},
      {"tint", "#FF000080",
       [](const Door& door) {
         // The last two hex digits are alpha: 0x80 is 128, so 128 / 255, about 0.502. The
         // six-digit form below leaves alpha at 1.
         EXPECT_EQ(door.tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
       }},
      {"tint", "#00ff00",
       [](const Door& door) {
         EXPECT_EQ(door.tint, (engine::Color{0, 1, 0, 1}));
       }},
      {"tint", Json::array({0.5, 0.25, 0}),
       [](const Door& door) {
         EXPECT_EQ(door.tint, (engine::Color{0.5f, 0.25f, 0, 1}));
       }},
      {"mask", Json::array({"Player", "Default"}),
       [](const Door& door) { EXPECT_EQ(door.mask.bits, (1u << 8) | 1u); }},
      {"mask", 4294967295u, [](const Door& door) { EXPECT_EQ(door.mask, engine::LayerMask::All()); }},
      {"mask", Json::array(), [](const Door& door) { EXPECT_EQ(door.mask.bits, 0u); }},
      {"tilt", Json::array({0, 90, 0}),
       [](const Door& door) {
         // A quarter turn about y takes forward to right.
         const engine::Vector3 forward = door.tilt * engine::math::kForward;
         EXPECT_NEAR(forward.x, 1, 1e-5f);
         EXPECT_NEAR(forward.z, 0, 1e-5f);
       }},
      {"mode", "Open", [](const Door& door) { EXPECT_EQ(door.mode, DoorMode::Open); }},
      {"limits", Json::array({-1, 2.5}),
       [](const Door& door) {
         EXPECT_EQ(door.limits, (std::array<float, 2>{-1, 2.5f}));
       }},
      {"count", -2147483648LL, [](const Door& door) { EXPECT_EQ(door.count, -2147483647 - 1); }},
      {"target", nullptr, [](const Door& door) { EXPECT_FALSE(door.target); }},
      {"key", nullptr, [](const Door& door) { EXPECT_FALSE(door.key); }},
      {"onOpen", Json::array(), [](const Door& door) { EXPECT_EQ(door.onOpen.listenerCount(), 0u); }},
  };
  for (const Case& valueCase : cases) {
    SCOPED_TRACE(std::string(valueCase.field) + " = " + valueCase.value.dump());
    // The double braces make an object with this one field, so the other fields keep their
    // defaults.
    valueCase.check(LoadDoor({{valueCase.field, valueCase.value}}));
  }
}

TEST_F(FieldTraitsTest, RejectsAWrongValueSayingWhereAndWhatWasExpected) {
  struct Case {
    Json fields;
    const char* jsonPath;  // below /objects/1/components/0/fields
    const char* message;
  };
  // Names no component, so the loader looks for one that has the operation. A Lamp has no Knock,
  // and the error falls on the target rather than on the operation.
  const Json lampOnly = {{"target", "lamp"}, {"operation", "Knock"}};
  // The paths show how deep the reader got: a wrong element is reported at its index, a wrong
  // length at the array itself. The message for knock offers no near match, although knocks is one
  // letter away, as knocks is not a field content can set. In the second count case 3000000000 is
  // beyond 2147483647, the largest value of a 32-bit int.
  const Case cases[] = {
      {{{"speed", "fast"}}, "/speed", "expected a number, found a string \"fast\""},
      {{{"speed", 1e300}}, "/speed", "a number within the range of a float"},
      {{{"count", 1.5}}, "/count", "expected a whole number, found a number (1.5)"},
      {{{"count", 3000000000LL}}, "/count", "expected a whole number from -2147483648 to 2147483647"},
      {{{"locked", 1}}, "/locked", "expected true or false, found a number (1)"},
      {{{"label", Json::array()}}, "/label", "expected a string, found an array of 0"},
      {{{"offset", {1, 2}}}, "/offset", "expected an array of 3 numbers, found an array of 2"},
      {{{"offset", {1, "a", 3}}}, "/offset/1", "expected a number, found a string \"a\""},
      {{{"limits", {1, 2, 3}}}, "/limits", "expected an array of 2, found an array of 3"},
      {{{"limits", {1, true}}}, "/limits/1", "expected a number, found"},
      {{{"tint", "#GG0000"}}, "/tint", "expected a colour"},
      {{{"tint", {2, 0, 0}}}, "/tint/0", "a colour channel from 0 to 1"},
      {{{"mask", {"Player", "Nobody"}}}, "/mask/1", "unknown layer 'Nobody'"},
      {{{"mask", -1}}, "/mask", "expected a layer mask"},
      {{{"mode", "Ajar"}}, "/mode", "expected one of Closed, Open, Locked, found a string \"Ajar\""},
      {{{"hinge", {{"angel", 3}}}},
       "/hinge/angel",
       "unknown field 'angel' of Hinge (did you mean angle?); its fields are angle, axis"},
      {{{"hinges", {{{"angle", "x"}}}}}, "/hinges/0/angle", "expected a number"},
      {{{"knocks", 3}},
       "/knocks",
       "'knocks' of Door is a working field, set while the game runs; content cannot set it"},
      {{{"knock", 3}}, "/knock", "unknown field 'knock' of Door; its fields are speed,"},
      {{{"target", 5}},
       "/target",
       "expected a reference to an object id of this file, or null, found a number (5)"},
      {{{"target", "ghost"}}, "/target", "no object with id 'ghost' of type SceneObject in this file"},
      {{{"lamp", "door"}}, "/lamp", "no object with id 'door' of type Lamp in this file"},
      {{{"key", 7}}, "/key", "expected an asset path (a string) or null"},
      {{{"key", "data/Missing.json"}}, "/key", "expected an existing, readable file"},
      {{{"onOpen", Json::object()}}, "/onOpen", "expected an array of event bindings"},
      {{{"onOpen", {{{"target", "lamp"}, {"operation", "TurnOn"}, {"when", 1}}}}},
       "/onOpen/0/when",
       "unknown key 'when' of an event binding"},
      {{{"onOpen", {{{"target", "lamp"}}}}}, "/onOpen/0/operation", "an event binding needs \"operation\""},
      {{{"onOpen", Json::array({lampOnly})}},
       "/onOpen/0/target",
       "no object with id 'lamp' in this file that has a component with the operation 'Knock'"},
      {{{"onOpen", {{{"target", "door"}, {"component", "Dor"}, {"operation", "Open"}}}}},
       "/onOpen/0/component",
       "unknown component type 'Dor'"},
      {{{"onOpen", {{{"target", "lamp"}, {"component", "Door"}, {"operation", "Open"}}}}},
       "/onOpen/0/target",
       "no object with id 'lamp' in this file that has a Door component"},
      {{{"onOpen", {{{"target", "door"}, {"component", "Door"}, {"operation", "Knock"}, {"argument", "x"}}}}},
       "/onOpen/0/argument",
       "expected a whole number"},
      {{{"onOpen", {{{"target", "door"}, {"component", "Door"}, {"operation", "Open"}, {"argument", 1}}}}},
       "/onOpen/0/argument",
       "no argument, as Open takes none"},
  };
  for (const Case& wrong : cases) {
    SCOPED_TRACE(wrong.fields.dump());
    const engine::ContentError error = LoadError([&] { LoadDocument(DoorDocument(wrong.fields)); });
    EXPECT_EQ(error.file(), "inline.json");
    EXPECT_EQ(error.jsonPath(), std::string("/objects/1/components/0/fields") + wrong.jsonPath);
    // Looks for a part of the text, so the wording around it may change.
    EXPECT_NE(std::string(error.what()).find(wrong.message), std::string::npos) << error.what();
  }
  // No rejected document may leave its lamp or door behind, whichever field failed.
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(FieldTraitsTest, KeysWithSlashesAreEscapedInThePath) {
  const engine::ContentError error = LoadError([&] { LoadDoor({{"a/b~c", 1}}); });
  // In a JSON Pointer ~ is written ~0 and / is written ~1, so a/b~c becomes a~1b~0c and its slash
  // is not taken for a step.
  EXPECT_EQ(error.jsonPath(), "/objects/1/components/0/fields/a~1b~0c");
}

TEST_F(FieldTraitsTest, WritesValuesBackInTheFormContentUses) {
  const std::vector<SceneObject*> roots = Load("scenes/Full.json");
  const engine::TypeInfo& type = engine::TypeInfoOf<Door>();
  const Json written =
      engine::field_detail::WriteRecord(roots[0]->GetComponent<Door>(), type, engine::WriteContext{});

  EXPECT_EQ(written["mode"], "Locked");
  // Layers 8 and 9: 256 + 512 = 768.
  EXPECT_EQ(written["mask"], 768);
  EXPECT_EQ(written["target"], "BackDoor");
  // A transform is written as the path of its object, here the child Lamp below FrontDoor.
  EXPECT_EQ(written["anchor"], "FrontDoor/Lamp");
  EXPECT_EQ(written["key"], "data/MasterKey.json");
  EXPECT_EQ(written["hinges"][1], (Json{{"angle", 20.0}, {"axis", {0.0, 0.0, 1.0}}}));
  // Rotations are written as Euler angles in degrees; the tolerance covers the way through a
  // quaternion.
  EXPECT_NEAR(written["tilt"][0].get<double>(), 30, 1e-3);
  EXPECT_EQ(written["onOpen"][1],
            (Json{{"target", "BackDoor"}, {"component", "Door"}, {"operation", "Knock"}, {"argument", 3}}));

  // Values without references read back to the same thing.
  Door& copy = LoadDoor({{"tilt", written["tilt"]},
                         {"tint", written["tint"]},
                         {"mask", written["mask"]},
                         {"hinges", written["hinges"]},
                         {"mode", written["mode"]}});
  const Door& original = *roots[0]->GetComponent<Door>();
  // Compared as an angle, as the Euler form need not give back the same four numbers.
  EXPECT_LT(engine::math::Angle(copy.tilt, original.tilt), 0.01f);
  EXPECT_EQ(copy.tint, original.tint);
  EXPECT_EQ(copy.mask, original.mask);
  EXPECT_EQ(copy.mode, original.mode);
  EXPECT_EQ(copy.hinges.size(), original.hinges.size());
}

TEST_F(FieldTraitsTest, WorkingFieldsAreWrittenInTheirPlaceButNeverCopied) {
  Door& door = LoadDoor({{"speed", 2}});
  // Gives the working field a value other than its default, so a copy that took it over would show
  // 4 instead of 0.
  door.Knock(4);
  const engine::TypeInfo& type = engine::TypeInfoOf<Door>();
  const Json written = engine::field_detail::WriteRecord(&door, type, engine::WriteContext{});
  EXPECT_EQ(written["knocks"], 4);
  EXPECT_EQ(type.fields.back().name, "knocks") << "a working field keeps its place among the fields";
  const std::vector<std::string> settable = type.FieldNames();
  // FieldNames lists what content may set, while type.fields also holds working fields.
  EXPECT_EQ(std::find(settable.begin(), settable.end(), "knocks"), settable.end());

  const Door& copy = *engine::Instantiate(world(), door.sceneObject()).GetComponent<Door>();
  EXPECT_FLOAT_EQ(copy.speed, 2);
  EXPECT_EQ(copy.knocks, 0) << "a copy starts its working values afresh";
}

}  // namespace
}  // namespace content_test
