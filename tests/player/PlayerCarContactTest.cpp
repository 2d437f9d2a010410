// The player's car touching a computer car: whichever of the player's sensors the body
// carries, the other car is hit once, pushed away from the player, and its own sensor
// puts the player's car into its hit reaction once.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ai/CarAI.h"
#include "physics/PhysicsTestTypes.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "player/PlayerCarScene.h"
#include "player/PlayerHitState.h"
#include "player/RivalCar.h"

namespace {

// A computer car (not placed on the grid, so it only takes hits) that counts them.
class CountingCarAI : public CarAI {
 public:
  void GetHit(Vec3 hitVector) override {
    ++hits;
    CarAI::GetHit(hitVector);
  }
  int hits = 0;
};

// A computer car's root on the player's spot of the path, its body coming in from the
// right until it rests against the player's.
const char* kRival = R"(
  {"name": "Rival", "components": [{"type": "CountingCarAI"}], "children": [
    {"name": "Body", "layer": "Car", "position": [6, 0, 4.5], "components": [
      {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider", "_size": [2, 1.2, 4]},
      {"type": "CarHitDetector"}, {"type": "RivalMover", "_velocity": -5, "_stopX": 1.5}]}]},)";

void RegisterContactTypes() {
  RegisterRivalTypes();
  Registry::Global().Component<CountingCarAI>("CountingCarAI");
}

// The rival's root on the player's spot of the path, at the player's distance.
CountingCarAI* PlaceRival(SceneTestContext& ctx, const CarPlayer* car) {
  Transform* root = ctx.Find("Rival")->transform();
  root->SetPosition(car->transform()->Position());
  root->SetRotation(car->transform()->Rotation());
  auto* rival = ctx.Get<CountingCarAI>("Rival");
  rival->SetCarPosition(Vec3(0, 0, car->GetPointOnPath()));
  return rival;
}

struct SensorCase {
  const char* name;
  bool carHitDetector;
  bool hitDetector;
};
void PrintTo(const SensorCase& c, std::ostream* os) { *os << c.name; }

class PlayerCarContactTest : public PlayerCarTest,
                             public ::testing::WithParamInterface<SensorCase> {
 protected:
  void SetUp() override { RegisterContactTypes(); }
};

TEST_P(PlayerCarContactTest, OneContactHitsEachCarOnce) {
  const SensorCase& c = GetParam();
  CarSceneOptions options;
  options.carHitDetector = c.carHitDetector;
  options.hitDetector = c.hitDetector;
  options.extraObjects = kRival;
  Build(options);
  CountingCarAI* rival = PlaceRival(ctx, car);
  Start();
  car->PathController()->SetSpeedToGain(0, 100);  // holds still for the contact
  Frames(60);
  ASSERT_EQ(rival->hits, 1);
  // The rival is to the player's right: pushed right.
  EXPECT_GT(rival->HitVector().x, 0.99f);
  EXPECT_NEAR(Length(rival->HitVector()), 1.0f, 1e-5f);
  // The rival's sensor hit the player's car once, pushing it left.
  EXPECT_EQ(health->FireHealth(), 950.0f);
  EXPECT_LT(car->HitVector().x, -0.99f);
}

const SensorCase kSensors[] = {{"both sensors", true, true},
                               {"the car-to-car sensor only", true, false},
                               {"the extra sensor only", false, true}};
INSTANTIATE_TEST_SUITE_P(Sensors, PlayerCarContactTest, ::testing::ValuesIn(kSensors),
                         [](const auto& i) {
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// In the pit box the player's sensors hit nobody.
TEST_F(PlayerCarTest, ACarInItsPitBoxHitsNobody) {
  RegisterContactTypes();
  CarSceneOptions options;
  options.extraObjects = kRival;
  Build(options);
  CountingCarAI* rival = PlaceRival(ctx, car);
  ctx.Find("Rival/Body")->SetActive(false);
  Start();
  Frames(30);
  Wear();
  IntoPitLane();
  Frames(40);
  ASSERT_TRUE(car->IsOnPitstop());
  Transform* rivalBody = ctx.Find("Rival/Body")->transform();
  rivalBody->SetPosition(body->Position() + body->Right() * 6.0f);
  rivalBody->SetRotation(body->Rotation());
  ctx.Find("Rival/Body")->SetActive(true);
  ctx.Get<RivalMover>("Rival/Body")->_stopX = rivalBody->LocalPosition().x - 4.5f;
  ctx.Find("Rival/Body")->AddComponent<ContactProbe>();
  Frames(90);
  EXPECT_FALSE(EventsOf("Body:CollisionEnter").empty());  // they touched
  EXPECT_EQ(rival->hits, 0);
  EXPECT_FALSE(car->IsHit());
}

}  // namespace
