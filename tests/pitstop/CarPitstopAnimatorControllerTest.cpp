// The pit-stop car's drive clips through frames: each operation jumps to its state, each
// clip's end raises its event, and the car drives out by itself once every part is fixed,
// unless it has been disabled since.
#include "pitstop/CarPitstopAnimatorController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/PitstopScene.h"

namespace {

// Plays the car's drive clips in a scene holding only the car and compares the recorded event
// names with the expected ones. The fixture subscribes to two of the controller's static events,
// and LoadCar must run before Controller() or CarAnimator() is used. The parameterised suite
// starts each clip by a direct call, while the later tests raise AllPartsFixed themselves, since
// no pit-stop manager stands in this scene.
const char* kCarScene = R"({"objects": [{"name": "Car", "components": [
  {"type": "Animator", "_controller": "anim/pitstop-car.json"},
  {"type": "CarPitstopAnimatorController"}], "children": [{"name": "Body"}]}]})";

class CarPitstopAnimatorControllerTest : public PitstopSceneTest {
 protected:
  CarPitstopAnimatorControllerTest() {
    droveInSub = CarPitstopAnimatorController::CarDroveIn.Subscribe(
        [] { SceneTestContext::Record("CarDroveIn"); });
    slowlySub = CarPitstopAnimatorController::CarSlowlyDroveOut.Subscribe(
        [] { SceneTestContext::Record("CarSlowlyDroveOut"); });
  }
  void LoadCar() {
    ctx.Load(kCarScene);
    Step();
  }
  CarPitstopAnimatorController* Controller() const {
    return ctx.Get<CarPitstopAnimatorController>("Car");
  }

 private:
  // Held as members so the subscriptions to the static events last as long as the fixture.
  Subscription droveInSub, slowlySub;
};

struct PlayCase {
  const char* name;
  // A member pointer, so one test body can start any of the four clips.
  void (CarPitstopAnimatorController::*play)();
  const char* state;
  float clip;         // seconds until the clip's end
  const char* event;  // raised at the clip's end, or ""
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class CarPitstopPlayTest : public CarPitstopAnimatorControllerTest,
                           public ::testing::WithParamInterface<PlayCase> {};

TEST_P(CarPitstopPlayTest, JumpsToItsStateAndAnnouncesTheClipsEnd) {
  const PlayCase& c = GetParam();
  LoadCar();
  (Controller()->*c.play)();
  EXPECT_TRUE(CarAnimator()->IsInState(c.state));
  // Looks just before and just after the end: a 1 s clip is checked at about 0.9 s and 1.1 s, a 2
  // s clip at 1.9 s and 2.1 s.
  ctx.Simulate(c.clip - 0.1f, kPitstopFrame);
  EXPECT_TRUE(Log().empty());
  ctx.Simulate(0.2f, kPitstopFrame);
  // An empty name must give an empty list; a list holding "" would have one entry and never match
  // a silent clip.
  const std::vector<std::string> expected =
      *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
  EXPECT_EQ(Log(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, CarPitstopPlayTest,
    ::testing::Values(
        PlayCase{"DriveIn", &CarPitstopAnimatorController::DriveIn, "DriveIn", 1, "CarDroveIn"},
        PlayCase{"DriveOut", &CarPitstopAnimatorController::DriveOut, "DriveOut", 1, "CarDroveOut"},
        PlayCase{"SlowDriveIn", &CarPitstopAnimatorController::SlowDriveIn, "SlowDriveIn", 2, ""},
        PlayCase{"SlowDriveOut", &CarPitstopAnimatorController::SlowDriveOut, "SlowDriveOut", 2,
                 "CarSlowlyDroveOut"}),
    CaseName<PlayCase>);

TEST_F(CarPitstopAnimatorControllerTest, DrivesOutWhenAllPartsAreFixed) {
  LoadCar();
  EXPECT_TRUE(CarAnimator()->IsInState("Parked"));
  PitstopManager::AllPartsFixed.Invoke();
  EXPECT_TRUE(CarAnimator()->IsInState("DriveOut"));
  ctx.Simulate(1.1f, kPitstopFrame);
  EXPECT_EQ(Log(), (std::vector<std::string>{"AllPartsFixed", "CarDroveOut"}));
}

TEST_F(CarPitstopAnimatorControllerTest, OnceDisabledItNoLongerDrivesOutByItself) {
  LoadCar();
  // Switching back on does not restore the reaction to AllPartsFixed, so the car stays parked
  // below.
  Controller()->SetEnabled(false);
  Controller()->SetEnabled(true);
  PitstopManager::AllPartsFixed.Invoke();
  EXPECT_TRUE(CarAnimator()->IsInState("Parked"));
  Controller()->DriveOut();  // asked directly, it still drives out
  EXPECT_TRUE(CarAnimator()->IsInState("DriveOut"));
}

}  // namespace
