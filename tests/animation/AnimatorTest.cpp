// The animator through the runtime: a small controller asset on a car with a body, a
// flag and an arm, stepped frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/AnimatorController.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/ContentError.h"
#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace {

// A content folder of its own for the controller files, removed afterwards.
class ContentFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX in the buffer it is given, so the template must be a
  // writable string. The name it made is then copied into _path.
  ContentFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pitlane-anim-XXXXXX").string();
    _path = ::mkdtemp(tmpl.data());
    Write("build.json", R"({"scenes": []})");
  }
  ~ContentFolder() {
    // The error_code overload reports a failed removal through ec instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  void Write(const std::string& file, const std::string& text) const {
    // An output stream does not create folders, so the parent (anim/ for anim/car.json) is made
    // first. The temporary stream in the next statement closes at its semicolon, so the text is on
    // disk when Write returns.
    std::filesystem::create_directories(std::filesystem::path(_path + "/" + file).parent_path());
    std::ofstream(_path + "/" + file) << text;
  }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

// Receives the clip events of the car's clips.
class ClipEventProbe : public Behaviour {
 public:
  // The state time goes into the recorded text so that a test can read back when the event fired.
  // This needs the Animator on the same object as the probe.
  void OnCarDroveOut() {
    SceneTestContext::Record("OnCarDroveOut at " +
                             std::to_string(GetComponent<Animator>()->StateTime()));
  }
  void OnSpinHalf() { SceneTestContext::Record("OnSpinHalf"); }
  // Registers the handlers under the names that the controller's "events" entries give as
  // "method".
  static void Describe(TypeInfo<ClipEventProbe>& t) {
    t.Method("OnCarDroveOut", &ClipEventProbe::OnCarDroveOut);
    t.Method("OnSpinHalf", &ClipEventProbe::OnSpinHalf);
  }
};

// Speed has a gap between its two thresholds: Idle leaves for Run above 2 and Run returns below
// 0.5, so a value of 1 keeps whichever state is current. Run has no curves and states its length
// itself, while DriveOut ends with its last key at 2 s. Its exitTime of 1 is one whole clip, not
// one second: the first test still finds it driving at 1.9 s. The Hold layer starts at weight 0,
// so its arm pose does not show until a test raises the weight.
const char* kCarController = R"({"type": "AnimatorControllerAsset",
  "_parameters": [{"name": "Speed", "type": "Float"}, {"name": "Fixed", "type": "Trigger"},
                  {"name": "TwoHanded", "type": "Bool"}],
  "_layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "loop": true, "curves": [
         {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}],
       "transitions": [{"to": "DriveOut", "conditions": [{"parameter": "Fixed"}]},
                       {"to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 2}]}]},
      {"name": "Run", "loop": true, "length": 1, "transitions": [
         {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]}]},
      {"name": "DriveOut", "curves": [
         {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 0, 20]]]},
         {"path": "Body/Flag", "property": "active", "keys": [[0, true], [1, false]]}],
       "events": [{"time": 2, "method": "OnCarDroveOut"}],
       "transitions": [{"to": "Parked", "exitTime": 1}]},
      {"name": "Parked", "curves": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 20]]]}]},
      {"name": "Spin", "loop": true, "curves": [
         {"path": "", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]}],
       "events": [{"time": 0.5, "method": "OnSpinHalf"}]}
    ]},
    {"name": "Hold", "weight": 0, "states": [
      {"name": "Hold", "curves": [{"path": "Arm", "property": "rotation", "keys": [[0, [90, 0, 0]]]}]}]}
  ]})";

// Curve paths start from the object that carries the Animator: "Body/Flag" is Car/Body/Flag, and
// the empty path in Spin turns Car itself. The probe sits beside the Animator to receive its
// events.
const char* kCarScene = R"({"objects": [{"name": "Car",
  "components": [{"type": "Animator", "_controller": "anim/car.json"}, {"type": "ClipEventProbe"}],
  "children": [{"name": "Body", "children": [{"name": "Flag"}]}, {"name": "Arm"}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  // The order matters: the scene text names both the ClipEventProbe type and anim/car.json, so the
  // type is registered and the file written before the scene loads.
  AnimatorTest() {
    Registry::Global().Component<ClipEventProbe>("ClipEventProbe");
    content.Write("anim/car.json", kCarController);
    ctx.Load(kCarScene);
    animator = ctx.Get<Animator>("Car");
  }
  // Counts by prefix because OnCarDroveOut entries carry a time after the name. rfind(prefix, 0)
  // can match at position 0 alone, which makes it a starts-with check.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : SceneTestContext::Events()) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  Vec3 BodyPosition() const { return ctx.Find("Car/Body")->transform()->LocalPosition(); }

  // Declared before ctx, which takes its path. Members are destroyed in reverse order, so the
  // folder outlives the context that reads from it.
  ContentFolder content;
  SceneTestContext ctx{content.Path()};
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ClipEventFiresOnceAtTheClipsEnd) {
  ASSERT_NE(animator, nullptr);
  animator->SetTrigger("Fixed");
  ctx.Step();
  ASSERT_TRUE(animator->IsInState("DriveOut"));
  // A default frame is 0.02 s, so 95 frames make 1.9 s and the body is at 20 * 1.9 / 2 = 19. The
  // tolerance of 0.05 is worth 0.005 s, less than a frame, so this also shows that the frame that
  // took the transition left the clip at its start.
  ctx.Step(95);  // 1.9 s in: not yet
  EXPECT_EQ(Count("OnCarDroveOut"), 0);
  EXPECT_NEAR(BodyPosition().z, 19.0f, 0.05f);
  EXPECT_FALSE(ctx.Find("Car/Body/Flag")->ActiveSelf());  // stepped off at 1 s
  // Ten more frames would reach 2.1 s, which carries the clip over its end and the event at 2 s.
  ctx.Step(10);
  ASSERT_EQ(Count("OnCarDroveOut"), 1);
  const std::string& fired = SceneTestContext::Events().back();
  // Skips the four characters of " at " and parses the time behind them. The event must not fire
  // before its own time has been reached.
  EXPECT_GE(std::stof(fired.substr(fired.find(" at ") + 4)), 2.0f);
  // The clip's end also lets the exit-time transition go; nothing fires again.
  EXPECT_TRUE(animator->IsInState("Parked"));
  // Four more seconds in Parked, whose single key holds the body at the place where the drive
  // ended.
  ctx.Step(200);
  EXPECT_EQ(Count("OnCarDroveOut"), 1);
  EXPECT_EQ(BodyPosition(), Vec3(0, 0, 20));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEachLoopAndTurnsByEulerKeys) {
  animator->Play("Spin");
  ctx.Step(20);  // 0.4 s
  EXPECT_EQ(Count("OnSpinHalf"), 0);
  ctx.Step(10);  // 0.6 s
  EXPECT_EQ(Count("OnSpinHalf"), 1);
  // By 2.6 s the clip has passed 0.5, 1.5 and 2.5 s, one event for each loop.
  ctx.Step(100);  // 2.6 s
  EXPECT_EQ(Count("OnSpinHalf"), 3);
  // Keys from 0 to 360 degrees turn all the way round: at a quarter, 90 degrees.
  animator->Play("Spin");
  // A quarter of the clip is no multiple of 0.02 s: 12 frames give 0.24 s and one short frame adds
  // the last 0.01 s. As quaternions the two keys are the same orientation, so blending those would
  // not turn the car; the angles themselves have to be interpolated.
  ctx.Step(12);
  ctx.Step(1, 0.01f);  // 0.25 s
  EXPECT_LT(AngleBetween(ctx.Find("Car")->transform()->LocalRotation(), EulerToQuat({0, 90, 0})),
            0.1f);
}

TEST_F(AnimatorTest, ParametersMoveBetweenStates) {
  struct Step {
    const char* action;
    const char* expected;
  };
  // The rows run in order on one animator, and each starts from the state the row before left.
  // That is why Speed=1 is expected to give Idle the first time and Run the second.
  const Step steps[] = {
      {"Speed=1", "Idle"}, {"Speed=3", "Run"},    {"Speed=1", "Run"},
      {"Speed=0", "Idle"}, {"Fixed", "DriveOut"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    // A row is either "Speed=" followed by a number, which starts at character 6, or the name of a
    // trigger to set.
    const std::string a = s.action;
    if (a.rfind("Speed=", 0) == 0)
      animator->SetFloat("Speed", std::stof(a.substr(6)));
    else
      animator->SetTrigger(a);
    ctx.Step();
    EXPECT_EQ(animator->CurrentStateName(), s.expected);
  }
  // The transition used the trigger up.
  EXPECT_FALSE(animator->GetTrigger("Fixed"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  animator->SetTrigger("Fixed");
  EXPECT_TRUE(animator->GetTrigger("Fixed"));
  animator->ResetTrigger("Fixed");
  // A single frame with the trigger still set would have led to DriveOut, as the first test shows.
  ctx.Step(3);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, LayerWeightIsReadBackClampedAndBlendsTheLayer) {
  EXPECT_EQ(animator->LayerCount(), 2);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);  // as authored
  ctx.Step();
  // At weight 0 the layer leaves the arm exactly as it was, hence the exact comparison.
  EXPECT_EQ(ctx.Find("Car/Arm")->transform()->LocalRotation(), QuatIdentity());
  animator->SetLayerWeight(1, 0.5f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
  // Hold turns the arm by 90 degrees, so half weight over an unturned arm gives 45.
  ctx.Step();
  EXPECT_LT(
      AngleBetween(ctx.Find("Car/Arm")->transform()->LocalRotation(), EulerToQuat({45, 0, 0})),
      0.1f);
  animator->SetLayerWeight(1, 3.0f);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
  animator->SetLayerWeight(7, 1.0f);  // no such layer: ignored
  EXPECT_EQ(animator->GetLayerWeight(7), 0.0f);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndRestartsTheCurrentState) {
  // Idle is moving the body up and down by now, so the exact position checked below shows that
  // Play replaced the pose of the old state.
  ctx.Step(10);
  animator->Play("Parked");
  EXPECT_TRUE(animator->IsInState("Parked"));
  EXPECT_EQ(BodyPosition(), Vec3(0, 0, 20));  // the pose is there before any frame
  animator->Play("DriveOut");
  ctx.Step(50);
  EXPECT_NEAR(animator->StateTime(), 1.0f, 1e-3f);
  // Playing the state that is already current is not ignored: the time goes from 1 s to 0 and the
  // body returns to the first key.
  animator->Play("DriveOut");
  EXPECT_EQ(animator->StateTime(), 0.0f);
  EXPECT_EQ(BodyPosition(), Vec3(0, 0, 0));
  animator->Play("NoSuchState");  // warned about, nothing changes
  EXPECT_TRUE(animator->IsInState("DriveOut"));
}

TEST_F(AnimatorTest, SwitchedOffAndOnItStartsOverAtTheDefaultState) {
  animator->Play("Spin");
  ctx.Step(5);
  ctx.Find("Car")->SetActive(false);
  ctx.Step(5);
  // The restart happens inside this call, since no frame runs before the checks.
  ctx.Find("Car")->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, PausedGameTimeHoldsTheClip) {
  animator->Play("DriveOut");
  // The time scale is static and not part of the fixture, so it is set back to 1 below. Frames
  // still run at scale 0 but add nothing to the clip; the later 30 frames add 30 * 0.02 = 0.6 s.
  Time::SetTimeScale(0.0f);
  ctx.Step(30);
  EXPECT_EQ(animator->StateTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  ctx.Step(30);
  EXPECT_NEAR(animator->StateTime(), 0.6f, 1e-3f);
}

// The core driver over the animator.
class TestDriver : public AnimatorController {
 public:
  using AnimatorController::AnimatorController;
};

TEST_F(AnimatorTest, AnimatorControllerPlaysAndSetsBooleans) {
  TestDriver driver(animator);
  driver.Tick();
  driver.PlayAnimation("Parked");
  EXPECT_TRUE(animator->IsInState("Parked"));
  driver.SetBool("TwoHanded", true);
  EXPECT_TRUE(animator->GetBool("TwoHanded"));
  // The last check reads the flag set through the first driver, which must still be true.
  TestDriver none(nullptr);  // a driver without an animator does nothing
  none.PlayAnimation("Parked");
  none.SetBool("TwoHanded", false);
  EXPECT_TRUE(animator->GetBool("TwoHanded"));
}

// ---- bad controller files ----

struct BadAsset {
  // The name becomes the test's suffix, so it has to be unique and made of letters and digits. The
  // layers text is the JSON array put under "_layers", and mentions is a piece the error message
  // must contain.
  const char* name;
  const char* layers;
  const char* mentions;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }

class AnimatorAssetErrorTest : public ::testing::TestWithParam<BadAsset> {};

TEST_P(AnimatorAssetErrorTest, NamesTheFileTheStateAndTheProblem) {
  ContentFolder content;
  SceneTestContext ctx{content.Path()};
  // The two parameters are the same for each case, so a layer can refer to a Float called Speed
  // and a Trigger called Go.
  content.Write("anim/bad.json", std::string(R"({"type": "AnimatorControllerAsset",
    "_parameters": [{"name": "Speed", "type": "Float"}, {"name": "Go", "type": "Trigger"}],
    "_layers": )") + GetParam().layers +
                                     "}");
  try {
    ContentLoader::LoadAsset("anim/bad.json", typeid(AnimatorControllerAsset));
    // Reached only when loading did not throw; an exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "loaded a bad controller";
  } catch (const ContentError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("anim/bad.json"), std::string::npos) << m;
    EXPECT_NE(m.find("_layers"), std::string::npos) << m;
    EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
  }
}

// Each case holds one mistake. Positions in the messages count from 0: in KeysBackwards the times
// are 1 and then 0, and the second key is reported as key 1. In EventAfterEnd the event at 2 s
// lies beyond the stated length of 1 s.
INSTANTIATE_TEST_SUITE_P(
    Controllers, AnimatorAssetErrorTest,
    ::testing::Values(
        BadAsset{"UnknownTarget",
                 R"([{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}])",
                 "state 'A': transition to unknown state 'B'"},
        BadAsset{
            "UnknownParameter",
            R"([{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Fast"}]}]}]}])",
            "unknown parameter 'Fast'"},
        BadAsset{
            "WrongModeForFloat",
            R"([{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed"}]}]}]}])",
            "'Speed' is a Float"},
        BadAsset{
            "TriggerFalse",
            R"([{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "False"}]}]}]}])",
            "'Go' is a Trigger"},
        BadAsset{
            "BadProperty",
            R"([{"states": [{"name": "Drive", "curves": [{"path": "Body", "property": "colour", "keys": [[0, [0, 0, 0]]]}]}]}])",
            "state 'Drive', curve 0: unknown property 'colour'"},
        BadAsset{
            "KeysBackwards",
            R"([{"states": [{"name": "Drive", "curves": [{"property": "scale", "keys": [[1, [1, 1, 1]], [0, [0, 0, 0]]]}]}]}])",
            "state 'Drive', curve 0, key 1: keys must be in time order"},
        BadAsset{
            "ActiveKeyNotBool",
            R"([{"states": [{"name": "Drive", "curves": [{"property": "active", "keys": [[0, 1]]}]}]}])",
            "true or false"},
        BadAsset{
            "EventAfterEnd",
            R"([{"states": [{"name": "Drive", "length": 1, "events": [{"time": 2, "method": "M"}]}]}])",
            "event 'M' lies after the clip's end"},
        BadAsset{"UnknownKey", R"([{"states": [{"name": "Drive", "lenght": 1}]}])",
                 "state 'Drive': unknown key 'lenght'"},
        BadAsset{"DuplicateState",
                 R"([{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}])",
                 "layer 'Base': two states are named 'A'"},
        BadAsset{"MissingDefault", R"([{"defaultState": "Z", "states": [{"name": "A"}]}])",
                 "no state 'Z'"},
        BadAsset{"NoStates", R"([{"name": "Empty", "states": []}])", "needs at least one state"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
