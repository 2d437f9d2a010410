// The pit-stop camera with the race's scene loader: it registers as the pit-stop scene
// comes up, and hands the sound back to the race camera as the scene is unloaded, on
// every stop of a race.
#include "pitstop/PitstopCamera.h"

#include <gtest/gtest.h>

#include "pitstop/PitstopScene.h"
#include "platform/effects/AudioListener.h"
#include "platform/scene/SceneManager.h"
#include "scenes/SceneLoader.h"

namespace {

const char* kRace = R"({"objects": [
  {"name": "Loader", "components": [{"type": "SceneLoader", "_mainCamera": "RaceCamera"}]},
  {"name": "RaceCamera", "components": [{"type": "AudioListener"}]}]})";

const char* kPitstop = R"({"objects": [
  {"name": "PitCamera", "components": [{"type": "AudioListener", "enabled": false},
                                       {"type": "PitstopCamera"}]}]})";

class PitstopCameraTest : public PitstopSceneTest {
 protected:
  Scene* LoadPitstop() {
    Scene* scene = ctx.Load(kPitstop, "pitstop.json");
    Step();
    return scene;
  }
  void Unload(Scene* scene) {
    auto op = SceneManager::UnloadSceneAsync(scene);
    for (int i = 0; i < 100 && !op->IsDone(); ++i) Step();
  }
  AudioListener* RaceListener() const { return ctx.Get<AudioListener>("RaceCamera"); }
};

TEST_F(PitstopCameraTest, RegistersWithTheLoaderAndHandsTheSoundBackOnEveryStop) {
  ctx.Load(kRace);
  Step();
  for (int stop = 0; stop < 2; ++stop) {
    SCOPED_TRACE(stop);
    Scene* pitstop = LoadPitstop();
    SceneLoader::Instance()->SwapCameras();  // as the loader does once the scene is up
    EXPECT_EQ(AudioListener::Active(), ctx.Get<AudioListener>("PitCamera"));
    EXPECT_FALSE(RaceListener()->Enabled());

    Unload(pitstop);
    EXPECT_EQ(ctx.Find("PitCamera"), nullptr);
    EXPECT_EQ(AudioListener::Active(), RaceListener());
  }
}

TEST_F(PitstopCameraTest, WithoutALoaderItComesAndGoesQuietly) {
  Scene* pitstop = LoadPitstop();
  ctx.Find("PitCamera")->SetActive(false);
  ctx.Find("PitCamera")->SetActive(true);
  Unload(pitstop);
  EXPECT_EQ(AudioListener::Active(), nullptr);
}

}  // namespace
