// One pit stop from the race and back, with the race's own scene loader: the hint card
// goes as the stop loads, the pit-stop camera takes the sound, the repaired car drives
// out, the loader unloads the stop and the sound returns to the race camera, all paid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pitstop/PitstopExitButton.h"
#include "pitstop/PitstopScene.h"
#include "platform/effects/AudioListener.h"
#include "race/PitstopEnterController.h"
#include "scenes/SceneLoader.h"

namespace {

// Runs a race scene and a pit-stop scene through the real loader in one test. The content folder
// lists both scenes in build.json, the fixture hands that folder to the shared pit-stop base, and
// the test steps frames until each stage shows. PlayerStats carries the car's condition and the
// money across the two scenes, while the shared event log fills in order and is not cleared
// midway.
constexpr int kPitstopScene = 6;

const char* kEmptyScene = R"({"objects": []})";

inline std::string RoundTripContent() {
  auto files = PitstopTestFiles();
  std::string scenes;
  // Six copies of the empty scene take indices 0 to 5, so the pit stop lands at index 6, matching
  // kPitstopScene.
  for (int i = 0; i < kPitstopScene; ++i) scenes += R"("scenes/empty.json", )";
  files.emplace_back("build.json",
                     R"({"scenes": [)" + scenes + R"("scenes/pitstop.json"], "layers": {}})");
  files.emplace_back("scenes/empty.json", kEmptyScene);
  files.emplace_back("scenes/pitstop.json",
                     PitstopSceneJson(60.0f, "",
                                      R"({"name": "PitCamera", "components": [
                            {"type": "AudioListener", "enabled": false},
                            {"type": "PitstopCamera"}]},)"));
  return SceneTestContext::ScratchContent("pitstop-round-trip-content", files);
}

const char* kRace = R"({"objects": [
  {"name": "Skins", "components": [{"type": "CarSkinManager"}]},
  {"name": "Ledger", "components": [{"type": "MoneyManager"}]},
  {"name": "Loader", "components": [{"type": "SceneLoader", "_mainCamera": "RaceCamera",
                                     "_exitButton": "Canvas/Hint"}]},
  {"name": "RaceCamera", "components": [{"type": "AudioListener"}]},
  {"name": "RaceCar", "components": [{"type": "PitstopEnterController"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hint", "components": [
      {"type": "RectTransform"},
      {"type": "TweenCard", "_onScreenPosition": [0, 300], "_offScreenPosition": [0, -400],
       "_isStartingOnScreen": true, "_tweenSpeed": 0.1},
      {"type": "PitstopExitButton", "_pitstopController": "RaceCar"}]}]}]})";

class PitstopRoundTripTest : public PitstopSceneTest {
 protected:
  // Replaces the base's default content, whose build.json lists no scenes to load.
  PitstopRoundTripTest() : PitstopSceneTest(RoundTripContent()) {}
  // Frames until `done` holds, at most `seconds` of them.
  template <class F>
  bool StepUntil(F done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs none; 2 seconds
    // at 0.02 allow 100 frames.
    for (int i = 0; i < static_cast<int>(seconds / kPitstopFrame) && !done(); ++i) Step();
    return done();
  }
};

TEST_F(PitstopRoundTripTest, TheRaceLoadsTheStopAndTakesTheRepairedCarBack) {
  // One worn tire sets integrity to 0.7 of the maximum, which the stop later shows as Tire1
  // broken.
  SetCondition({1, 0, false});
  PlayerStats::SetMoneyCount(100);
  ctx.Load(kRace);
  Step();
  ctx.Get<PitstopEnterController>("RaceCar")->PitstopZoneEntered.Invoke(true);
  ctx.Simulate(0.2f, kPitstopFrame);
  // Kept across the whole stop, which works because the race stays loaded underneath.
  auto* hint = ctx.Get<PitstopExitButton>("Canvas/Hint");
  EXPECT_FALSE(hint->IsHidden());  // in the zone, needing repair

  SceneLoader::Instance()->LoadPitStop();
  Step();
  EXPECT_TRUE(hint->IsHidden());
  ASSERT_TRUE(StepUntil([&] { return ctx.Find("PitCamera") != nullptr; }, 2.0f));
  // Waited for separately, since the camera's listener is disabled in the scene data and looking
  // it up needs the object to exist.
  ASSERT_TRUE(StepUntil(
      [&] { return AudioListener::Active() == ctx.Get<AudioListener>("PitCamera"); }, 1.0f));
  EXPECT_EQ(BrokenParts(), (std::vector<std::string>{"Tire1"}));

  RepairAll();
  EXPECT_EQ(Log(), (std::vector<std::string>{"PitstopSucceeded", "AllPartsFixed"}));
  // The 100 from before plus 500 earned at the stop.
  EXPECT_EQ(PlayerStats::MoneyCount(), 600);
  // The race's own car is named RaceCar, so a missing Car means the stop is unloaded.
  ASSERT_TRUE(StepUntil([&] { return ctx.Find("Car") == nullptr; }, 4.0f));
  EXPECT_EQ(Log(), (std::vector<std::string>{"PitstopSucceeded", "AllPartsFixed", "CarDroveOut"}));
  EXPECT_EQ(AudioListener::Active(), ctx.Get<AudioListener>("RaceCamera"));
  ctx.Simulate(0.5f, kPitstopFrame);
  EXPECT_TRUE(hint->IsHidden());  // repaired: nothing to invite to
  EXPECT_FALSE(PlayerStats::NeedsRepair());
}

}  // namespace
