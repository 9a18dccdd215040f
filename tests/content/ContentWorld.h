/*
 * Supplies the fixture of the content tests: a fresh world for each test, with helpers that load a
 * fixture file or an inline document into its scene and return the root objects in file order.
 * LoadError turns an expected exception into a value that the test can inspect.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/World.h"
#include "tests/content/ContentTestTypes.h"
#include "tests/support/TestWorld.h"

namespace content_test {

// A test world over the fixture content root (tests/fixtures/content) with the test types known.
class ContentWorld : public ::testing::Test {
 protected:
  // Runs after test_ has been built, as members are initialised before the constructor body.
  ContentWorld() { RegisterContentTestTypes(TypesOf(world())); }

  engine::World& world() { return test_.world(); }
  engine::Scene& scene() { return test_.scene(); }
  engine::LogCapture& log() { return test_.log(); }

  std::vector<engine::SceneObject*> Load(const std::string& path) {
    return engine::SceneLoader(world()).LoadInto(scene(), path);
  }
  std::vector<engine::SceneObject*> LoadDocument(const nlohmann::json& document) {
    // An inline document has no file, so its errors carry this name instead.
    return engine::SceneLoader(world()).LoadInto(scene(), document, "inline.json");
  }
  // The error a load fails with; fails the test when it loads.
  engine::ContentError LoadError(const std::function<void()>& load) {
    try {
      load();
    } catch (const engine::ContentError& error) {
      return error;
    }
    ADD_FAILURE() << "expected a ContentError";
    // ADD_FAILURE does not leave the function, so some error has to be returned.
    return engine::ContentError("", "", "");
  }

  [[nodiscard]] bool AnyAwakeLogged() {
    for (const engine::LogLine& line : test_.log().Lines()) {
      if (line.text.starts_with("OnLoaded")) {
        return true;
      }
    }
    return false;
  }

  engine::testing::TestWorld test_{engine::testing::TestWorld::Fixture("content")};
};

}  // namespace content_test
