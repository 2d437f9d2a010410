/*
 * Holds the settings in one process-wide g_values and mirrors them to a JSON file. Load starts
 * from the defaults and replaces them only when the whole file parses; each setter goes through
 * Change, which stores, applies, writes and then announces. Read and write failures arrive as
 * ContentError and end as text in g_problem instead of reaching the caller. Load has to come
 * before the first setter, since an earlier change would write the defaults plus that change over
 * the player's file.
 */
#include "progress/GameSettings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/Mixer.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/DataFolder.h"

namespace {
struct Values {
  bool sound = true;
  bool vibration = true;
  bool reducedMotion = false;
  JoystickSide joystick = JoystickSide::Right;
};

Values g_values;
std::string g_problem;
// An unreadable file that could not be moved aside: writes must not replace it.
bool g_keepFile = false;

void Report(const std::string& message) { Debug::LogErrorOnce(message, g_problem); }

bool ReadBool(const nlohmann::json& j, const char* name) {
  if (!j.is_boolean())
    throw ContentError(std::string("'") + name + "': expected true or false, got " + j.dump());
  return j.get<bool>();
}

// Every field must be one this game knows, with a value it can take: the first one that is
// not is named.
Values Parse(const std::string& text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turned into ContentError because that is the type Load catches.
    throw ContentError(std::string("not JSON: ") + e.what());
  }
  if (!root.is_object()) throw ContentError("expected an object of settings");
  // Fields the file leaves out keep their defaults, so an empty object is valid. A throw below
  // discards v, so no half-read settings are used.
  Values v;
  for (const auto& [name, value] : root.items()) {
    if (name == "sound") {
      v.sound = ReadBool(value, "sound");
    } else if (name == "vibration") {
      v.vibration = ReadBool(value, "vibration");
    } else if (name == "reducedMotion") {
      v.reducedMotion = ReadBool(value, "reducedMotion");
    } else if (name == "joystick") {
      // A value of another type, such as 1, equals neither string and ends in the error as well.
      if (value == "left")
        v.joystick = JoystickSide::Left;
      else if (value == "right")
        v.joystick = JoystickSide::Right;
      else
        throw ContentError("'joystick': expected \"left\" or \"right\", got " + value.dump());
    } else {
      throw ContentError("unknown setting '" + name + "'");
    }
  }
  return v;
}

std::string Encode(const Values& v) {
  // The ordered type keeps the fields in the order they are set here; plain json would sort them
  // by name.
  nlohmann::ordered_json j;
  j["sound"] = v.sound;
  j["vibration"] = v.vibration;
  j["reducedMotion"] = v.reducedMotion;
  j["joystick"] = v.joystick == JoystickSide::Left ? "left" : "right";
  return j.dump(2) + "\n";
}

void Apply() { Mixer::Global().SetSoundOn(g_values.sound); }

void SetAside(const std::string& path, const std::string& reason) {
  bool moved = false;
  const std::string what = AtomicFile::KeepAside(path, "settings file", reason, moved);
  // Set on every call, so Write stays blocked only while the unreadable file is still in place;
  // Load and Reset lift the block.
  g_keepFile = !moved;
  Report(what + (moved ? "; settings start from the defaults"
                       : "; it will not be overwritten, so settings changes are not kept"));
}

void Write() {
  if (g_keepFile) return;
  std::error_code ec;
  std::filesystem::create_directories(DataFolder::Path(), ec);
  // The error_code overload reports failure here without throwing, and an existing folder is no
  // error.
  if (ec) {
    Report("cannot save the settings: cannot create the data folder " + DataFolder::Path() + ": " +
           ec.message());
    return;
  }
  const std::string text = Encode(g_values);
  try {
    AtomicFile::Write(GameSettings::Path(),
                      {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    // A save that went through leaves LastProblem empty again.
    g_problem.clear();
  } catch (const ContentError& e) {
    Report(std::string("cannot save the settings: ") + e.what());
  }
}

template <class T>
void Change(T& slot, T value) {
  // Setting the present value again neither touches the file nor raises Changed.
  if (slot == value) return;
  // The slot is a member of g_values, so Apply and Write already see the new value. Changed is
  // raised even when Write could not save it.
  slot = value;
  Apply();
  Write();
  GameSettings::Changed.Invoke();
}
}  // namespace

std::string GameSettings::Path() { return DataFolder::Path() + "/" + FileName; }

void GameSettings::Load() {
  g_values = Values{};
  g_keepFile = false;
  const std::string path = Path();
  AtomicFile::RemoveTemp(path);
  struct stat st;
  // lstat looks at the link itself, so a dangling link counts as present and goes on to the read
  // below.
  if (::lstat(path.c_str(), &st) != 0) {
    // A missing file or folder is the normal first run and is not reported; other errors are, and
    // the defaults apply either way.
    if (errno != ENOENT && errno != ENOTDIR)
      Report("cannot look for the settings file " + path + ": " + std::strerror(errno));
    Apply();
    return;
  }
  try {
    const std::vector<uint8_t> bytes = AtomicFile::Read(path, MaxFileSize);
    g_values = Parse(std::string(bytes.begin(), bytes.end()));
  } catch (const ContentError& e) {
    g_values = Values{};
    SetAside(path, std::string(FileName) + ": " + e.what());
  }
  Apply();
}

bool GameSettings::SoundOn() { return g_values.sound; }
void GameSettings::SetSoundOn(bool on) { Change(g_values.sound, on); }
bool GameSettings::VibrationOn() { return g_values.vibration; }
void GameSettings::SetVibrationOn(bool on) { Change(g_values.vibration, on); }
bool GameSettings::ReducedMotion() { return g_values.reducedMotion; }
void GameSettings::SetReducedMotion(bool on) { Change(g_values.reducedMotion, on); }
JoystickSide GameSettings::Joystick() { return g_values.joystick; }
void GameSettings::SetJoystick(JoystickSide side) { Change(g_values.joystick, side); }

std::string GameSettings::LastProblem() { return g_problem; }

// Leaves the file alone and does not raise Changed.
void GameSettings::Reset() {
  g_values = Values{};
  g_problem.clear();
  g_keepFile = false;
  Apply();
}
