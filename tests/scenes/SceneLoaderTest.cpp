// The race track's scene flow: the track rotation into the garage, the pit stop loaded on
// top of the race and unloaded again with their exact waits, the sound handed between the
// race and pit-stop cameras, and one loader per scene.
#include <gtest/gtest.h>

#include "core/IMoneyTransfer.h"
#include "core/IPitstopExitControl.h"
#include "pitstop/CarPitstopEvents.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/core/Debug.h"
#include "platform/effects/AudioListener.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIImage.h"
#include "progress/PlayerStats.h"
#include "scenes/GarageSceneLoader.h"
#include "scenes/SceneLoader.h"
#include "support/CaseNames.h"
#include "support/SceneTestContext.h"

namespace {

// The race prize as the loader hears it: the test pays it out.
class TestPrize : public Behaviour, public IMoneyTransfer {
 public:
  Event<>& MoneyTransfered() override { return _moneyTransfered; }
  Event<> _moneyTransfered;
};

// The pit-exit control: records what the loader tells it.
class TestExitControl : public Behaviour, public IPitstopExitControl {
 public:
  void OnPitstopEnter() override { SceneTestContext::Record("exit control: enter"); }
  void OnPitstopExit() override { SceneTestContext::Record("exit control: exit"); }
};

// The pit-stop camera's part of the hand-over: it registers as its scene comes up and
// hands the sound back as its scene goes away.
class TestPitstopCamera : public Behaviour {
 public:
  void OnEnable() override {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->SetPitstopCamera(gameObject());
  }
  void OnDisable() override {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->SwapCameras();
  }
};

// Scene events of the loader and the in-race card, in the shared record.
class FlowRecorder : public Behaviour {
 public:
  static void Describe(TypeInfo<FlowRecorder>& t) {
    t.Method("Loaded", &FlowRecorder::Loaded);
    t.Method("Unloaded", &FlowRecorder::Unloaded);
    t.Method("CardIn", &FlowRecorder::CardIn);
    t.Method("CardOut", &FlowRecorder::CardOut);
  }
  void Loaded() { SceneTestContext::Record("pit stop loaded"); }
  void Unloaded() { SceneTestContext::Record("pit stop unloaded"); }
  void CardIn() { SceneTestContext::Record("in-race card in"); }
  void CardOut() { SceneTestContext::Record("in-race card out"); }
};

void RegisterTestTypes() {
  Registry::Global().Component<TestPrize>("TestPrize");
  Registry::Global().Component<TestExitControl>("TestExitControl");
  Registry::Global().Component<TestPitstopCamera>("TestPitstopCamera");
  Registry::Global().Component<FlowRecorder>("FlowRecorder");
}

std::string Bind(const std::string& method) {
  return R"([{"target": "Log", "component": "FlowRecorder", "method": ")" + method + R"("}])";
}

// A race track with everything its loader points at; fades and slides take 0.25 s.
std::string RaceScene() {
  return R"({"objects": [
    {"name": "Log", "components": [{"type": "FlowRecorder"}]},
    {"name": "Loader", "components": [{"type": "SceneLoader",
      "_loadingScreen": "Canvas/LoadingScreen", "_blackPanel": "Canvas/BlackPanel",
      "_mainCamera": "RaceCamera", "_moneyUpdater": "Prize", "_inGame": "Canvas/InGame",
      "_exitButton": "ExitButton",
      "_onPitstopLoaded": )" +
         Bind("Loaded") + R"(, "_onPitstopUnloaded": )" + Bind("Unloaded") + R"(}]},
    {"name": "Prize", "components": [{"type": "TestPrize"}]},
    {"name": "ExitButton", "components": [{"type": "TestExitControl"}]},
    {"name": "RaceCamera", "components": [{"type": "AudioListener"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "LoadingScreen", "active": false, "components": [
        {"type": "Image", "_color": [0, 0, 0, 0]},
        {"type": "TweenImageFade", "_fadeDuration": 0.25}]},
      {"name": "BlackPanel", "active": false, "components": [
        {"type": "BlackPanel"}, {"type": "Image", "_color": [0, 0, 0, 1]},
        {"type": "TweenImageFade", "_fadeDuration": 0.25}]},
      {"name": "InGame", "components": [{"type": "RectTransform"}, {"type": "TweenCard",
        "_onScreenPosition": [0, 0], "_offScreenPosition": [0, -2000],
        "_isStartingOnScreen": true, "_tweenSpeed": 0.25,
        "OnCardIn": )" +
         Bind("CardIn") + R"(, "OnCardOut": )" + Bind("CardOut") + R"(}]}]}]})";
}

std::string Marker(const std::string& name) {
  return R"({"objects": [{"name": ")" + name + R"("}]})";
}

const char* kGarageScene = R"({"objects": [{"name": "Garage", "components": [
    {"type": "GarageSceneLoader"}]}]})";
const char* kPitstopScene = R"({"objects": [{"name": "PitCamera", "components": [
    {"type": "AudioListener", "enabled": false}, {"type": "TestPitstopCamera"}]}]})";

// Scenes 1..4 are race tracks (the tutorial first), 5 the garage, 6 the pit stop with its
// own camera, as the shipped list has them.
std::string FlowContent() {
  return SceneTestContext::ScratchContent(
      "scene-flow-content",
      {{"build.json", R"({"scenes": ["scenes/startup.json", "scenes/track-tutorial.json",
          "scenes/track-a.json", "scenes/track-b.json", "scenes/track-c.json",
          "scenes/garage.json", "scenes/pitstop.json"]})"},
       {"scenes/startup.json", Marker("Startup")},
       {"scenes/track-tutorial.json", RaceScene()},
       {"scenes/track-a.json", RaceScene()},
       {"scenes/track-b.json", RaceScene()},
       {"scenes/track-c.json", RaceScene()},
       {"scenes/garage.json", kGarageScene},
       {"scenes/pitstop.json", kPitstopScene}});
}

constexpr float kFrame = 0.25f;  // seconds; exact in binary, so waits end on a known frame

class SceneFlowTest : public ::testing::Test {
 protected:
  SceneFlowTest() : ctx(FlowContent()) { RegisterTestTypes(); }

  // Opens race track `track` with `last` as the stored next track, and lets it start.
  void OpenTrack(int track, int last) {
    PlayerStats::SetLastRaceTrackSceneIndex(last);
    SceneManager::LoadScene(track);
    ctx.Step(1, kFrame);
  }
  bool PitstopLoaded() const { return SceneManager::GetSceneByBuildIndex(6) != nullptr; }
  AudioListener* RaceListener() const { return ctx.Get<AudioListener>("RaceCamera"); }
  AudioListener* PitListener() const { return ctx.Get<AudioListener>("PitCamera"); }
  UIImage* BlackPanelImage() const { return ctx.Get<UIImage>("Canvas/BlackPanel"); }
  std::vector<std::string>& Events() { return SceneTestContext::Events(); }

  // Frames of kFrame until `done`, at most `limit`; the number of frames run.
  template <class F>
  int FramesUntil(F done, int limit = 40) {
    int frames = 0;
    while (!done() && frames < limit) {
      ctx.Step(1, kFrame);
      ++frames;
    }
    return frames;
  }

  SceneTestContext ctx;
};

// ---- track rotation: the prize paid opens the garage and stores the next track

struct RotationCase {
  int last;    // LastRaceTrackSceneIndex as the race begins
  int stored;  // LastRaceTrackSceneIndex once the prize is paid
};
void PrintTo(const RotationCase& c, std::ostream* os) {
  *os << "last " << c.last << ", stored " << c.stored;
}
std::string RotationName(const ::testing::TestParamInfo<RotationCase>& i) {
  return "Last" + NamePart(i.param.last) + "Stores" + NamePart(i.param.stored);
}

class TrackRotationTest : public SceneFlowTest,
                          public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TrackRotationTest, PrizePaidStoresTheNextTrackAndOpensTheGarageBehindTheLoadingScreen) {
  OpenTrack(GetParam().last, GetParam().last);
  ctx.Get<TestPrize>("Prize")->MoneyTransfered().Invoke();
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), GetParam().stored);
  EXPECT_TRUE(ctx.Find("Canvas/LoadingScreen")->ActiveSelf());

  ctx.Step(1, kFrame);  // 0.25 s: the loading screen is still fading in
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), GetParam().last);
  ctx.Step(3, kFrame);  // the load starts at 0.5 s and completes on the frame after
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 5);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_NE(ctx.Find("Garage"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackRotationTest,
                         ::testing::Values(RotationCase{1, 2}, RotationCase{2, 3},
                                           RotationCase{3, 4},
                                           RotationCase{4, 2}),  // the garage is no track
                         RotationName);

// A damaged or foreign save may hold a number that is no race track: the rotation goes on
// from the track being played, and the garage sends the player to the rotation's start.
TEST_F(SceneFlowTest, AStoredNumberThatIsNoTrackRotatesFromTheTrackBeingPlayed) {
  for (const int stored : {10, -2, 0, 5, 6}) {
    SCOPED_TRACE(stored);
    OpenTrack(3, stored);
    ctx.Get<TestPrize>("Prize")->MoneyTransfered().Invoke();
    EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 4);
    ctx.Step(4, kFrame);
    ASSERT_EQ(SceneManager::ActiveSceneIndex(), 5);

    PlayerStats::SetLastRaceTrackSceneIndex(stored);
    SceneManager::LoadScene(5);
    ctx.Step(1, kFrame);
    ctx.Get<GarageSceneLoader>("Garage")->LoadNextRaceScene();
    ctx.Step(4, kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
  }
}

// The tutorial track is the first race track: stored as the last one, the rotation goes on
// from it (not from the track being played), and the garage opens it.
TEST_F(SceneFlowTest, AStoredTutorialTrackCountsAsARaceTrack) {
  OpenTrack(3, 1);
  ctx.Get<TestPrize>("Prize")->MoneyTransfered().Invoke();
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 2);
  ctx.Step(4, kFrame);
  ASSERT_EQ(SceneManager::ActiveSceneIndex(), 5);

  PlayerStats::SetLastRaceTrackSceneIndex(1);
  SceneManager::LoadScene(5);
  ctx.Step(1, kFrame);
  ctx.Get<GarageSceneLoader>("Garage")->LoadNextRaceScene();
  ctx.Step(4, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

// The loaders know the garage, the pit stop and the tracks by their paths: a list in
// another order sends them to the same scenes at their new numbers.
TEST(SceneFlowOrderTest, ScenesAreFoundByTheirPathWhereverTheListPutsThem) {
  RegisterTestTypes();
  SceneTestContext ctx(SceneTestContext::ScratchContent(
      "scene-flow-reordered",
      {{"build.json", R"({"scenes": ["scenes/pitstop.json", "scenes/garage.json",
          "scenes/startup.json", "scenes/track-tutorial.json", "scenes/track-x.json",
          "scenes/track-y.json"]})"},
       {"scenes/startup.json", Marker("Startup")},
       {"scenes/track-tutorial.json", RaceScene()},
       {"scenes/track-x.json", RaceScene()},
       {"scenes/track-y.json", RaceScene()},
       {"scenes/garage.json", kGarageScene},
       {"scenes/pitstop.json", kPitstopScene}}));
  PlayerStats::SetLastRaceTrackSceneIndex(5);
  SceneManager::LoadScene(5);
  ctx.Step(1, kFrame);
  ctx.Get<SceneLoader>("Loader")->LoadPitStop();
  ctx.Step(6, kFrame);
  EXPECT_NE(SceneManager::GetSceneByBuildIndex(0), nullptr);  // the pit stop, on top
  CarPitstopEvents::CarDroveOut.Invoke();
  ctx.Step(8, kFrame);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), nullptr);

  ctx.Get<TestPrize>("Prize")->MoneyTransfered().Invoke();
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 4);  // after the last track: the second
  ctx.Step(4, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  ctx.Get<GarageSceneLoader>("Garage")->LoadNextRaceScene();
  ctx.Step(4, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 4);
}

TEST_F(SceneFlowTest, NextRaceFromTheTrackAndFromTheGarageFollowsTheRotation) {
  OpenTrack(4, 4);
  ctx.Get<SceneLoader>("Loader")->LoadNextRaceScene();
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 2);
  ctx.Step(4, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);

  PlayerStats::SetLastRaceTrackSceneIndex(3);
  SceneManager::LoadScene(5);
  ctx.Step(1, kFrame);
  ctx.Get<GarageSceneLoader>("Garage")->LoadNextRaceScene();
  ctx.Step(4, kFrame);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 3);
  EXPECT_EQ(PlayerStats::LastRaceTrackSceneIndex(), 3);
}

// ---- the pit stop on top of the race

TEST_F(SceneFlowTest, PitstopLoadsOneSecondAfterTheFadeAndHandsTheSoundToItsCamera) {
  OpenTrack(2, 2);
  ctx.Get<SceneLoader>("Loader")->LoadPitStop();
  EXPECT_TRUE(ctx.Find("Canvas/BlackPanel")->ActiveSelf());
  EXPECT_EQ(Events(), (std::vector<std::string>{"exit control: enter"}));

  ctx.Step(4, kFrame);  // 1.0 s: the load has only just been asked for
  EXPECT_FALSE(PitstopLoaded());
  ctx.Step(1, kFrame);
  ASSERT_TRUE(PitstopLoaded());
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);  // the race stays underneath

  ctx.Step(1, kFrame);  // the routine sees the load done
  EXPECT_EQ(Events(), (std::vector<std::string>{"exit control: enter", "in-race card out",
                                                "pit stop loaded"}));
  EXPECT_FALSE(RaceListener()->Enabled());
  EXPECT_TRUE(PitListener()->Enabled());
  ctx.Step(1, kFrame);  // the black panel has faded out again, and stays
  EXPECT_FLOAT_EQ(BlackPanelImage()->Alpha(), 0.0f);
  EXPECT_TRUE(ctx.Find("Canvas/BlackPanel")->ActiveSelf());
}

TEST_F(SceneFlowTest, PitstopUnloadsOneSecondAfterTheCarDroveOutAndFadesHalfASecondLater) {
  OpenTrack(2, 2);
  ctx.Get<SceneLoader>("Loader")->LoadPitStop();
  ctx.Step(8, kFrame);
  ASSERT_TRUE(PitstopLoaded());
  Events().clear();

  CarPitstopEvents::CarDroveOut.Invoke();
  EXPECT_EQ(Events(), (std::vector<std::string>{"exit control: exit"}));
  ctx.Step(3, kFrame);  // 0.75 s
  EXPECT_TRUE(PitstopLoaded());
  ctx.Step(1, kFrame);  // 1.0 s: asked for and gone at the end of the frame
  EXPECT_FALSE(PitstopLoaded());
  EXPECT_TRUE(RaceListener()->Enabled());             // the pit-stop camera handed the sound back
  EXPECT_FLOAT_EQ(BlackPanelImage()->Alpha(), 1.0f);  // black until the fade-out

  const int frames =
      FramesUntil([&] { return !Events().empty() && Events().back() == "pit stop unloaded"; });
  // The routine sees the unload done on the next frame, then waits 0.5 s: two frames more.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"exit control: exit", "in-race card in",
                                                "pit stop unloaded"}));
  EXPECT_FLOAT_EQ(BlackPanelImage()->Alpha(), 0.0f);  // faded out with the event's frame
  EXPECT_TRUE(ctx.Find("Canvas/BlackPanel")->ActiveSelf());
}

TEST_F(SceneFlowTest, EachPitstopTakesTheSoundAndGivesItBackToTheRaceCamera) {
  OpenTrack(3, 3);
  for (int stop = 1; stop <= 2; ++stop) {
    SCOPED_TRACE("pit stop " + std::to_string(stop));
    ctx.Get<SceneLoader>("Loader")->LoadPitStop();
    ctx.Step(8, kFrame);
    ASSERT_TRUE(PitstopLoaded());
    EXPECT_EQ(AudioListener::Active(), PitListener());
    CarPitstopEvents::CarDroveOut.Invoke();
    ctx.Step(8, kFrame);
    ASSERT_FALSE(PitstopLoaded());
    EXPECT_EQ(AudioListener::Active(), RaceListener());
  }
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 3);
}

TEST_F(SceneFlowTest, LoaderWithNothingSetStillRunsThePitstop) {
  ctx.Load(R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader"}]}]})");
  ctx.Step(1, kFrame);
  SceneLoader::Instance()->LoadPitStop();
  ctx.Step(6, kFrame);
  EXPECT_TRUE(PitstopLoaded());
  CarPitstopEvents::CarDroveOut.Invoke();
  ctx.Step(8, kFrame);
  EXPECT_FALSE(PitstopLoaded());
}

TEST(SceneFlowBadContentTest, SceneMissingFromTheBuildListIsReportedAndTheRaceGoesOn) {
  RegisterTestTypes();
  SceneTestContext ctx(SceneTestContext::ScratchContent(
      "scene-flow-short-build",
      {{"build.json", R"({"scenes": ["scenes/track-a.json", "scenes/track-b.json"]})"},
       {"scenes/track-a.json", RaceScene()},
       {"scenes/track-b.json", RaceScene()}}));
  static std::vector<std::string> errors;
  errors.clear();
  Debug::SetSink([](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  SceneManager::LoadScene(1);
  ctx.Step(1, kFrame);
  ctx.Get<SceneLoader>("Loader")->LoadPitStop();
  ctx.Get<TestPrize>("Prize")->MoneyTransfered().Invoke();
  ctx.Step(8, kFrame);
  Debug::SetSink(nullptr);

  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("the pit stop (scenes/pitstop.json) is not in the build list"),
            std::string::npos);
  EXPECT_NE(errors[1].find("the garage (scenes/garage.json) is not in the build list"),
            std::string::npos);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_FALSE(ctx.Find("Canvas/BlackPanel")->ActiveSelf());  // no black screen left behind
  EXPECT_TRUE(SceneTestContext::Events().empty());
}

// ---- swapping the cameras' audio listener

enum class Listener { None, OnObject, OnChild };

struct SwapCase {
  const char* name;
  bool raceCamera;       // whether the loader has a race camera at all
  Listener race, pit;    // where each camera carries its listener
  bool raceOn, pitOn;    // listener states after one swap
  bool raceOn2, pitOn2;  // ... and after a second one
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

std::string CameraJson(const std::string& name, Listener l, bool on) {
  const std::string listener =
      std::string(R"({"type": "AudioListener", "enabled": )") + (on ? "true" : "false") + "}";
  if (l == Listener::None) return R"({"name": ")" + name + R"("})";
  if (l == Listener::OnObject)
    return R"({"name": ")" + name + R"(", "components": [)" + listener + "]}";
  return R"({"name": ")" + name + R"(", "children": [{"name": "Ears", "components": [)" + listener +
         "]}]}";
}

AudioListener* ListenerIn(GameObject* go) {
  return go ? go->GetComponentInChildren<AudioListener>(true) : nullptr;
}

class SwapCamerasTest : public SceneFlowTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapCamerasTest, HandsTheListenerOverOnlyWhenBothCamerasHaveOne) {
  const SwapCase& c = GetParam();
  ctx.Load(R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader")" +
           std::string(c.raceCamera ? R"(, "_mainCamera": "Race")" : "") + "}]}, " +
           CameraJson("Race", c.race, true) + ", " + CameraJson("Pit", c.pit, false) + "]}");
  ctx.Step(1, kFrame);
  SceneLoader* loader = SceneLoader::Instance();
  ASSERT_NE(loader, nullptr);
  loader->SetPitstopCamera(ctx.Find("Pit"));
  AudioListener* race = ListenerIn(ctx.Find("Race"));
  AudioListener* pit = ListenerIn(ctx.Find("Pit"));

  loader->SwapCameras();
  if (race) {
    EXPECT_EQ(race->Enabled(), c.raceOn) << "race, first swap";
  }
  if (pit) {
    EXPECT_EQ(pit->Enabled(), c.pitOn) << "pit, first swap";
  }
  loader->SwapCameras();
  if (race) {
    EXPECT_EQ(race->Enabled(), c.raceOn2) << "race, second swap";
  }
  if (pit) {
    EXPECT_EQ(pit->Enabled(), c.pitOn2) << "pit, second swap";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, SwapCamerasTest,
    ::testing::Values(SwapCase{"BothHaveOne", true, Listener::OnObject, Listener::OnObject, false,
                               true, true, false},
                      SwapCase{"BothOnChildren", true, Listener::OnChild, Listener::OnChild, false,
                               true, true, false},
                      // the active camera has none: nothing changes, ever
                      SwapCase{"ActiveHasNone", true, Listener::None, Listener::OnObject, false,
                               false, false, false},
                      // the other has none: the active one goes quiet and stays the active one
                      SwapCase{"OtherHasNone", true, Listener::OnObject, Listener::None, false,
                               false, false, false},
                      SwapCase{"NoRaceCamera", false, Listener::OnObject, Listener::OnObject, true,
                               false, true, false}),
    [](const ::testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

// ---- one loader per scene

TEST_F(SceneFlowTest, SecondLoaderRemovesItsOwnObjectAndTheNextSceneTakesOver) {
  ctx.Load(R"({"objects": [
      {"name": "First", "components": [{"type": "SceneLoader"}]},
      {"name": "Second", "components": [{"type": "SceneLoader"}]}]})");
  SceneLoader* first = ctx.Get<SceneLoader>("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SceneLoader::Instance(), first);
  ctx.Step(1, kFrame);
  EXPECT_EQ(ctx.Find("Second"), nullptr);
  EXPECT_NE(ctx.Find("First"), nullptr);
  EXPECT_EQ(SceneLoader::Instance(), first);
  EXPECT_EQ(CarPitstopEvents::CarDroveOut.HandlerCount(), 1u);  // the first one's only

  SceneManager::LoadScene(2);
  ctx.Step(1, kFrame);
  EXPECT_EQ(SceneLoader::Instance(), ctx.Get<SceneLoader>("Loader"));
  EXPECT_NE(SceneLoader::Instance(), nullptr);
}

}  // namespace
