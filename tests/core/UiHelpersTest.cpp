// The button colour asset and the guard that keeps one interface event dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/EventSystemSingleton.h"
#include "core/UIColors.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/ui/EventSystem.h"
#include "support/SceneTestContext.h"

namespace {

// An empty component that gives the dispatcher's object something besides the dispatcher and its
// guard.
class KeepMarker : public Behaviour {};

TEST(EventSystemSingletonTest, SceneLoadedOnTopWithItsOwnDispatcherKeepsOnlyTheFirst) {
  Registry::Global().Component<KeepMarker>("KeepMarker");
  SceneTestContext ctx;
  // A format string whose %s takes the object's name, so both scenes differ only in that name.
  const char* scene = R"({"objects": [{"name": "%s", "components": [{"type": "EventSystem"},
      {"type": "EventSystemSingleton"}, {"type": "KeepMarker"}]}]})";
  char first[512], second[512];
  std::snprintf(first, sizeof first, scene, "Events");
  std::snprintf(second, sizeof second, scene, "PitEvents");
  ctx.Load(first, "race.json");
  ctx.Step();
  ctx.Load(second, "pitstop.json");
  // The guard is given a frame to act before the objects are looked up.
  ctx.Step();
  EXPECT_NE(ctx.Find("Events"), nullptr);
  EXPECT_EQ(ctx.Find("PitEvents"), nullptr);  // the whole object went
  EXPECT_EQ(EventSystem::Current(), ctx.Get<EventSystem>("Events"));

  // With the first scene gone, the next scene's dispatcher is the only one and stays.
  SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(0));
  // The unload is asynchronous, so a frame passes before the next scene is loaded.
  ctx.Step();
  // The same text as the scene whose dispatcher was removed earlier; this time its object has to
  // survive.
  ctx.Load(second, "garage.json");
  ctx.Step();
  EXPECT_NE(ctx.Find("PitEvents"), nullptr);
  EXPECT_EQ(EventSystem::Current(), ctx.Get<EventSystem>("PitEvents"));
}

class UIColorsTest : public ::testing::Test {
 protected:
  // The directory must exist before the context is built on it. That is why ctx is a pointer
  // filled in here, while root is already set by its member initializer.
  UIColorsTest() {
    std::filesystem::create_directories(root / "assets");
    ctx = std::make_unique<SceneTestContext>(root.string());
  }
  // The context is released before the directory it was built on is deleted.
  ~UIColorsTest() override {
    ctx.reset();
    std::filesystem::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // loads it.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(root / file) << text;
  }
  std::filesystem::path root =
      std::filesystem::path(SceneTestContext::ScratchDataDir()) / "uicolors-content";
  std::unique_ptr<SceneTestContext> ctx;
};

TEST_F(UIColorsTest, EightColoursLoadByName) {
  // Mixes the accepted notations: three channels, where alpha becomes 1, four channels with alpha,
  // and a hex string.
  Write("assets/colors.json", R"({"type": "UIColors",
      "EnabledTextColor": [1, 1, 1], "DisabledTextColor": [0.5, 0.5, 0.5],
      "EnabledTextShadowColor": [0, 0, 0, 0.5], "DisabledTextShadowColor": [0, 0, 0, 0.2],
      "EnabledCountTextColor": "#ffcc00", "DisabledCountTextColor": [0.3, 0.3, 0.3],
      "EnabledCountShadowColor": [0.1, 0.1, 0.1], "DisabledCountShadowColor": [0.2, 0.2, 0.2]})");
  auto colors = std::dynamic_pointer_cast<UIColors>(
      ContentLoader::LoadAsset("assets/colors.json", typeid(UIColors)));
  ASSERT_TRUE(colors);
  EXPECT_EQ(colors->EnabledTextColor, (Color{1, 1, 1, 1}));
  EXPECT_EQ(colors->DisabledTextShadowColor.a, 0.2f);
  // In #ffcc00 the green byte is cc, or 204, and 204 / 255 = 0.8.
  EXPECT_EQ(colors->EnabledCountTextColor, (Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(colors->DisabledCountShadowColor.r, 0.2f);
}

TEST_F(UIColorsTest, MisspelledColourIsAContentErrorNamingIt) {
  Write("assets/bad.json", R"({"type": "UIColors", "EnabledTextColour": [1, 1, 1]})");
  try {
    ContentLoader::LoadAsset("assets/bad.json", typeid(UIColors));
    // Reached only if the load doesn't throw, so silently ignoring an unknown key fails the test.
    FAIL() << "expected a ContentError";
  } catch (const ContentError& e) {
    // The message has to quote the misspelled key, so that whoever edits the content can find it.
    EXPECT_NE(std::string(e.what()).find("EnabledTextColour"), std::string::npos) << e.what();
  }
}

}  // namespace
