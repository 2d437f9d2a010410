// The settings file beside the save: written the moment a setting changes and read back
// at the next start; a damaged file is kept aside, named in one line with what is wrong,
// and the defaults apply. The sound setting reaches the mixer, and a muted run stays silent.
#include "progress/GameSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/Mixer.h"
#include "progress/ProgressTestSetup.h"

namespace {

class GameSettingsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    GameSettings::Reset();
  }
  void TearDown() override {
    GameSettings::Reset();
    Mixer::Global().SetMuted(false);
    ProgressTest::TearDown();
  }
  std::string File() const { return dir / GameSettings::FileName; }
  void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Aside() const {
    std::vector<std::string> out;
    for (const std::string& n : dir.Entries())
      if (n.rfind("settings.json.unreadable-", 0) == 0) out.push_back(n);
    return out;
  }
  static void ExpectDefaults() {
    EXPECT_TRUE(GameSettings::SoundOn());
    EXPECT_TRUE(GameSettings::VibrationOn());
    EXPECT_FALSE(GameSettings::ReducedMotion());
    EXPECT_EQ(GameSettings::Joystick(), JoystickSide::Right);
  }
};

TEST_F(GameSettingsTest, NoFileGivesTheDefaultsAndCreatesNothing) {
  GameSettings::Load();
  ExpectDefaults();
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(GameSettingsTest, EachChangeIsWrittenAtOnceAndReadBackNextRun) {
  GameSettings::Load();
  int changes = 0;
  Subscription s = GameSettings::Changed.Subscribe([&] { ++changes; });
  GameSettings::SetSoundOn(false);
  EXPECT_NE(Read(File()).find("\"sound\": false"), std::string::npos) << Read(File());
  GameSettings::SetVibrationOn(false);
  GameSettings::SetReducedMotion(true);
  GameSettings::SetJoystick(JoystickSide::Left);
  GameSettings::SetJoystick(JoystickSide::Left);  // no change: no event, no write
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{GameSettings::FileName});  // no temporaries

  GameSettings::Reset();  // the next run
  ExpectDefaults();
  GameSettings::Load();
  EXPECT_FALSE(GameSettings::SoundOn());
  EXPECT_FALSE(GameSettings::VibrationOn());
  EXPECT_TRUE(GameSettings::ReducedMotion());
  EXPECT_EQ(GameSettings::Joystick(), JoystickSide::Left);
  EXPECT_TRUE(Errors().empty());
}

struct BadFile {
  const char* name;
  const char* text;
  const char* says;  // what the message names
};

class GameSettingsBadFile : public GameSettingsTest,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(GameSettingsBadFile, IsKeptAsideNamedAndTheDefaultsApply) {
  WriteFile(GetParam().text);
  GameSettings::Load();
  ExpectDefaults();
  ASSERT_EQ(Errors().size(), 1u);
  const std::string& message = Errors()[0];
  EXPECT_NE(message.find("settings.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  const std::vector<std::string> aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(message.find("kept as " + (dir / aside[0])), std::string::npos) << message;
  EXPECT_EQ(Read(dir / aside[0]), GetParam().text);  // nothing lost
  // The next change starts a new file, the damaged one still aside.
  GameSettings::SetReducedMotion(true);
  EXPECT_NE(Read(File()).find("\"reducedMotion\": true"), std::string::npos);
  EXPECT_EQ(Aside(), aside);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameSettingsBadFile,
    ::testing::Values(BadFile{"NotJson", "{\"sound\": tru", "not JSON"},
                      BadFile{"NotAnObject", "[true, false]", "expected an object"},
                      BadFile{"SoundNotABool", "{\"sound\": 1}", "'sound': expected true or false"},
                      BadFile{"JoystickUp", "{\"joystick\": \"up\"}",
                              "'joystick': expected \"left\" or \"right\", got \"up\""},
                      BadFile{"UnknownSetting", "{\"sound\": true, \"volume\": 3}",
                              "unknown setting 'volume'"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// What the mixer plays: the setting off silences it, as --mute does whatever the setting;
// a hold (the pause) keeps a sound where it was until it is let go.
TEST_F(GameSettingsTest, TheSoundSettingReachesTheMixerAndMuteStillWins) {
  Mixer& mixer = Mixer::Global();
  const auto loudest = [&](std::size_t samples) {
    std::vector<float> out(samples);
    mixer.Render(out.data(), out.size());
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
  };
  mixer.Reset();
  mixer.Play(Sound::Beep);
  EXPECT_GT(loudest(256), 0.01f);
  GameSettings::SetSoundOn(false);
  EXPECT_EQ(loudest(256), 0.0f);
  GameSettings::SetSoundOn(true);
  mixer.SetMuted(true);
  EXPECT_EQ(loudest(256), 0.0f);
  mixer.SetMuted(false);

  mixer.SetHeld(true);
  mixer.Play(Sound::Click);                     // none starts while held
  EXPECT_EQ(loudest(Mixer::SampleRate), 0.0f);  // longer than the beep lasts
  mixer.SetHeld(false);
  EXPECT_GT(loudest(256), 0.01f);  // the beep goes on from where it stood
  mixer.Reset();
}

}  // namespace
