// Two cars touching through their collision sensors: each hits the other once, along the
// direction from the other toward it; a switched-off sensor or a car already reeling
// leaves that side out.
#include "player/CarHitDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "player/RivalCar.h"
#include "support/SceneTestContext.h"

namespace {

// Car A's body slides in from the left into car B's, which stands 3 units further on.
std::string TwoCars(bool aSensorActive) {
  return R"({"objects": [
    {"name": "A", "components": [{"type": "RivalCar", "_point": 100}], "children": [
      {"name": "Body", "layer": "Car", "position": [-4, 0, 0], "components": [
        {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider", "_size": [2, 1, 4]},
        {"type": "CarHitDetector", "_isActive": )" +
         std::string(aSensorActive ? "true" : "false") + R"(},
        {"type": "RivalMover", "_velocity": 5, "_stopX": -1.5}]}]},
    {"name": "B", "components": [{"type": "RivalCar", "_point": 103}], "children": [
      {"name": "Body", "layer": "Car", "components": [
        {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider", "_size": [2, 1, 4]},
        {"type": "CarHitDetector"}]}]}
  ]})";
}

struct ContactCase {
  const char* name;
  bool aSensorActive;
  bool bAlreadyHit;
  int hitsOnA;
  int hitsOnB;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

const ContactCase kCases[] = {
    {"both sensors hit the other car", true, false, 1, 1},
    {"a switched-off sensor hits nobody", false, false, 1, 0},
    {"a car already reeling is not hit again", true, true, 1, 0},
};

class CarHitDetectorTest : public ::testing::TestWithParam<ContactCase> {
 protected:
  void SetUp() override { RegisterRivalTypes(); }
  SceneTestContext ctx;
};

TEST_P(CarHitDetectorTest, EachSensorHitsTheOtherCarOncePerContact) {
  const ContactCase& c = GetParam();
  ctx.Load(TwoCars(c.aSensorActive));
  RivalCar* a = ctx.Get<RivalCar>("A");
  RivalCar* b = ctx.Get<RivalCar>("B");
  b->isHit = c.bAlreadyHit;
  ctx.Step(60);  // touching from about 0.4 s, then resting against each other
  ASSERT_EQ(static_cast<int>(a->hits.size()), c.hitsOnA);
  ASSERT_EQ(static_cast<int>(b->hits.size()), c.hitsOnB);
  // Across the road from the bodies' offsets, along it from the path distances: A is left
  // of B and 3 behind, so A is pushed left and back, B right and on.
  const Vec3 towardA = SafeNormalize(Vec3(a->bodyXAtHit[0], 0, -3));
  EXPECT_LT(a->bodyXAtHit[0], -1.5f);
  EXPECT_LT(Distance(a->hits[0], towardA), 1e-5f);
  if (c.hitsOnB) {
    EXPECT_LT(Distance(b->hits[0], -towardA), 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Contacts, CarHitDetectorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
