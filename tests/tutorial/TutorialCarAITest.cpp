// The tutorial cars: straight at the template's speed, out of sight and standing while
// the player is in the pit stop, falling back once for the player's first lead, and
// racing with the computer steering once released.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/AiCarScene.h"
#include "ai/HorizontalCarAIController.h"
#include "player/CarPlayer.h"
#include "race/MoveOnTrackState.h"
#include "race/StopState.h"
#include "tutorial/TutorialCarAI.h"

namespace {

// A table case's test name is its `name`.
template <class C>
std::string CaseName(const ::testing::TestParamInfo<C>& info) {
  return info.param.name;
}

// The computer car of the AI tests with the tutorial car's brain.
std::string TutorialCarJson(const std::string& name) {
  std::string json = AiCarJson(name);
  const std::string from = R"("type": "CarAI",)";
  json.replace(json.find(from), from.size(), R"("type": "TutorialCarAI",)");
  return json;
}

class TutorialCarTest : public ::testing::Test {
 protected:
  TutorialCarTest() : ctx(AiCarTestContent()) {}

  // Car i ("T<i>") starts at x[i] across the road, 12 units ahead of the one before.
  void Build(int count, std::vector<float> x = {-6, 0, 6}) {
    // Appended, not "T" + text: gcc 12 at -O3 warns falsely of an overlapping copy there.
    const auto name = [](int i) { return std::string("T").append(std::to_string(i)); };
    AiSceneOptions o;
    o.cars = 0;
    for (int i = 0; i < count; ++i) o.extraObjects.append(",\n").append(TutorialCarJson(name(i)));
    ctx.Load(AiSceneJson(o));
    for (int i = 0; i < count; ++i) {
      TutorialCarAI* car = ctx.Get<TutorialCarAI>(name(i));
      car->SetCarPosition(Vec3(x[static_cast<size_t>(i)], 0, 100.0f + 12.0f * i));
      car->InitCar();
      car->StartRace();
      cars.push_back(car);
    }
    Seconds(3);  // up to speed
  }
  void Seconds(float s) { ctx.Simulate(s, kFrame); }
  template <class S>
  bool In(int i = 0) const {
    return dynamic_cast<S*>(cars[i]->GetStateMachine()->CurrentState()) != nullptr;
  }
  float Speed(int i = 0) const { return cars[i]->PathController()->Speed(); }
  bool Shown(int i = 0) const { return cars[i]->Body()->gameObject()->ActiveSelf(); }

  SceneTestContext ctx;
  std::vector<TutorialCarAI*> cars;
};

TEST_F(TutorialCarTest, DrivesStraightAtExactlyTheTemplatesSpeed) {
  Build(1);
  EXPECT_TRUE(In<MoveOnTrackState>());
  EXPECT_EQ(cars[0]->Speed(), kAiSpeed);
  EXPECT_NEAR(Speed(), kAiSpeed, 0.5f);
  EXPECT_NEAR(cars[0]->Body()->LocalPosition().x, -6.0f, 1e-3f);  // no steering before release
  EXPECT_EQ(cars[0]->GetHorizontalCarAIController(), nullptr);
}

// The player's place after each update, and whether the field has fallen back to a fifth
// after it: only the first lead counts, whatever came before or after.
struct LeadCase {
  const char* name;
  std::vector<int> places;
  std::vector<bool> fallenBack;  // after each update
};
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class TutorialCarLeadTest : public TutorialCarTest,
                            public ::testing::WithParamInterface<LeadCase> {};

TEST_P(TutorialCarLeadTest, FallsBackOnceAtThePlayersFirstLead) {
  Build(2);
  const LeadCase& c = GetParam();
  bool fellBack = false;
  for (size_t k = 0; k < c.places.size(); ++k) {
    SCOPED_TRACE(k);
    // Between two leads the player's return from the pit stop restores the speed, so a
    // second fall-back would show.
    CarPlayer::OnPistopSwitched.Invoke(false);
    Seconds(3);
    PlaceTracker::OnPlaceUpdated.Invoke(c.places[k]);
    Seconds(4);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(cars[i]->HasStopped(), fellBack || c.fallenBack[k]);
      const float expected = c.fallenBack[k] ? kAiSpeed * 0.2f : kAiSpeed;
      EXPECT_NEAR(cars[i]->PathController()->CurrentDefaultSpeed(), expected, 1e-4f);
      EXPECT_NEAR(Speed(i), expected, 0.5f);
    }
    fellBack = fellBack || c.fallenBack[k];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, TutorialCarLeadTest,
    ::testing::Values(LeadCase{"LeadAtOnce", {1, 1}, {true, false}},
                      LeadCase{"BehindThenLead", {3, 2, 1}, {false, false, true}},
                      LeadCase{"LeadLostAndRetaken", {1, 2, 1}, {true, false, false}}),
    CaseName<LeadCase>);

// While the player is in the pit stop every car that is not hit is hidden and brakes to a
// halt; when the player returns they are shown and speed up to their speed again. A car
// that is hit at that moment stays visible.
struct PitCase {
  const char* name;
  bool hit;
};
void PrintTo(const PitCase& c, std::ostream* os) { *os << c.name; }

class TutorialCarPitTest : public TutorialCarTest, public ::testing::WithParamInterface<PitCase> {};

TEST_P(TutorialCarPitTest, WaitsOutOfSightWhileThePlayerIsInThePitStop) {
  Build(1);
  const PitCase& c = GetParam();
  if (c.hit) cars[0]->GetHit(Vec3(0, 0, 1));
  ctx.Step(1, kFrame);
  CarPlayer::OnPistopSwitched.Invoke(true);
  EXPECT_EQ(Shown(), c.hit);
  Seconds(6);
  EXPECT_TRUE(In<StopState>());
  EXPECT_NEAR(Speed(), 0.0f, 0.5f);
  const float standing = cars[0]->GetPointOnPath();
  Seconds(2);
  EXPECT_NEAR(cars[0]->GetPointOnPath(), standing, 0.5f);

  CarPlayer::OnPistopSwitched.Invoke(false);
  EXPECT_TRUE(Shown());
  Seconds(5);
  EXPECT_TRUE(In<MoveOnTrackState>());
  EXPECT_NEAR(Speed(), kAiSpeed, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Player, TutorialCarPitTest,
                         ::testing::Values(PitCase{"Driving", false}, PitCase{"Hit", true}),
                         CaseName<PitCase>);

// Released, the car takes the computer cars' speed spread and steering: the states drive
// the new steering, so the car leaves its lane to pass a slower car ahead.
TEST_F(TutorialCarTest, ReleasedCarsRaceWithTheComputerSteering) {
  Build(2, {0, 0});
  cars[1]->GetHit(Vec3(0, 0, 1));  // the car ahead in the same lane brakes hard
  for (TutorialCarAI* car : cars) car->SwitchInputController();
  for (TutorialCarAI* car : cars) {
    EXPECT_GE(car->Speed(), kAiSpeed);
    EXPECT_LE(car->Speed(), kAiSpeed + 2.0f);
    ASSERT_NE(car->GetHorizontalCarAIController(), nullptr);
  }
  Seconds(4);
  EXPECT_NEAR(cars[0]->PathController()->CurrentDefaultSpeed(), cars[0]->Speed(), 1e-4f);
  EXPECT_NEAR(Speed(0), cars[0]->Speed(), 0.5f);
  EXPECT_GT(std::fabs(cars[0]->Body()->LocalPosition().x), 1.0f);  // it swerved
}

}  // namespace
