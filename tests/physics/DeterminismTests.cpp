#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/World.h"
#include "tests/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// A jittered pile of boxes and balls (the jitter from the world's seeded random source) dropped on
// a floor; a few of them get kicked half way through.
class Pile {
 public:
  explicit Pile(std::uint64_t seed) : scene_(TestWorld::DefaultContentRoot(), seed) {
    scene_.Floor();
    Random& random = scene_.world().random();
    for (int i = 0; i < 48; ++i) {
      const Vector3 at(random.Range(-0.2f, 0.2f) + float(i % 4), 1 + float(i / 4) * 1.1f,
                       random.Range(-0.2f, 0.2f) + float(i % 3) * 0.5f);
      bodies_.push_back(i % 3 == 0 ? &scene_.DynamicSphere("ball", at, 0.45f)
                                   : &scene_.DynamicBox("box", at, Vector3(0.9f), 1 + 0.1f * float(i % 5)));
      bodies_.back()->transform().SetRotation(math::Euler(0, random.Range(0.0f, 90.0f), 0));
    }
  }

  void Step(int frame) {
    if (frame == 100) {
      for (std::size_t i = 0; i < bodies_.size(); i += 7) {
        bodies_[i]->GetComponent<Rigidbody>()->AddForce(Vector3(3, 4, 0), ForceKind::Impulse);
      }
    }
    scene_.Steps(1);
  }

  [[nodiscard]] std::vector<Pose> Poses() const {
    std::vector<Pose> poses;
    for (const SceneObject* body : bodies_) {
      poses.push_back({body->transform().position(), body->transform().rotation()});
    }
    return poses;
  }

 private:
  PhysicsScene scene_;
  std::vector<SceneObject*> bodies_;
};

bool SameBits(const Pose& a, const Pose& b) {
  return std::memcmp(&a.position, &b.position, sizeof(Vector3)) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof(Quaternion)) == 0;
}

TEST(Determinism, TheSameSeedAndFrameTimeGiveTheSamePositionsBitForBit) {
  // Both worlds live side by side, so nothing may depend on where things sit in memory.
  Pile first(7);
  Pile second(7);
  Pile other(8);
  for (int frame = 0; frame < 200; ++frame) {
    first.Step(frame);
    second.Step(frame);
    other.Step(frame);
  }
  const std::vector<Pose> a = first.Poses();
  const std::vector<Pose> b = second.Poses();
  const std::vector<Pose> c = other.Poses();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(SameBits(a[i], b[i])) << "body " << i;
  }
  EXPECT_FALSE(SameBits(a[0], c[0])) << "the seed matters";
  EXPECT_GT(glm::distance(a[0].position, Vector3(0, 1, 0)), 0.5f) << "the pile moved";
}

}  // namespace
}  // namespace engine::testing
