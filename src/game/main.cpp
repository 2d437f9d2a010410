// pitlane: the game's command line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "autoplay/BalanceChart.h"
#include "game/App.h"
#include "game/OptionChecks.h"
#include "game/SaveCommands.h"
#include "platform/core/ContentError.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/FolderLock.h"
#include "progress/SaveSystem.h"

// The largest count a flag read into a long can hold (32 bits in the phone build).
constexpr long long kMaxLong = std::numeric_limits<long>::max();

// Declares the options, parses them, then either runs one subcommand or starts the game. The
// subcommands return their own status before any of the game's setup. For a game run the order
// matters: the options are completed and checked, the picture folder is made, the data folder is
// locked, and only then does RunGame start. Errors reported here return 2.
int main(int argc, char** argv) {
  CLI::App app{"pitlane - a racing game with a pit-stop mini-game"};
  AppOptions o;
  app.add_flag("--headless", o.headless, "Run without a window or GL");
  app.add_option("--frames", o.frames, "Stop after N frames")
      ->check(OptionChecks::WholeNumber(1, kMaxLong));
  app.add_option("--fixed-dt", o.fixedDt, "Every frame lasts exactly S seconds (repeatable runs)")
      ->check(OptionChecks::Seconds(1.0));
  // The limit is the smaller of the two: 4294967295 where long has 64 bits, 2147483647 where it
  // has 32.
  app.add_option("--seed", o.seed, "Seed of the random generator")
      ->check(OptionChecks::WholeNumber(0, std::min<long long>(4294967295LL, kMaxLong)));
  app.add_option("--data-dir", o.dataDir, "Folder of the save file and analytics");
  app.add_option("--content", o.contentDir, "Content folder (default: the one built with)");
  app.add_option("--scene", o.scene, "Start in scene number N of content/build.json")
      ->check(OptionChecks::WholeNumber(0, 1000000));
  app.add_option("--scene-file", o.sceneFile, "Start in a scene file outside the build list");
  app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of frame --at-frame, then quit");
  app.add_option("--at-frame", o.atFrame, "The frame for --screenshot")
      ->check(OptionChecks::WholeNumber(1, kMaxLong));
  app.add_option("--window", o.window, "Window size WxH")->check(OptionChecks::WindowSize());
  std::string renderScale;
  app.add_option("--render-scale", renderScale,
                 "The 3D view's resolution: auto (by frame time; 1 with --fixed-dt) or 0.5 to 1")
      ->check([](const std::string& v) {
        // A CLI11 check returns an empty string to accept the value, and otherwise the message to
        // show.
        if (v == "auto") return std::string();
        char* end = nullptr;
        const double s = std::strtod(v.c_str(), &end);
        // Three cases are refused: nothing numeric at the start, text left after the number as in
        // "0.5x", and a value out of range. The range test is written as a negation so that "nan"
        // fails as well, since every comparison with it is false.
        if (end == v.c_str() || *end || !(s >= 0.5 && s <= 1.0))
          return std::string("expected auto or a number from 0.5 to 1");
        return std::string();
      });
  app.add_flag("--stats", o.stats,
               "Print at exit: the interval between frames handed to the display, the "
               "main-thread work and the present call per frame (percentiles, counts over "
               "16.7 and 700 ms), the first frame, peak memory; with --autoplay, the memory "
               "held after each race");
  app.add_option("--cars", o.cars, "Computer cars on every race grid (default: each track's own)")
      ->check(OptionChecks::WholeNumber(1, 255));
  app.add_option("--report", o.report, "Write a JSON report of the run at exit");
  app.add_option("--input", o.inputScript, "Play the pointer events of a JSON-lines script");
  app.add_option("--record-input", o.recordInput, "Write the player's pointer as such a script");
  app.add_flag("--mute", o.mute, "Play no sound");
  app.add_flag("--autoplay", o.autoplay, "The scripted player plays; a touch hands it back");
  app.add_option("--races", o.races, "With --autoplay: quit after N races")
      ->check(OptionChecks::WholeNumber(0, 1000000));
  app.add_option("--buy", o.buy,
                 "With --autoplay: cheapest, none, or fire/tires/fuel/pitstop first")
      ->check(CLI::IsMember({"cheapest", "none", "fire", "tires", "fuel", "pitstop"}));
  app.add_option("--style", o.style,
                 "With --autoplay: how it drives: normal, never-steer, one-way, avoid, pit-early")
      ->check(CLI::IsMember({"normal", "never-steer", "one-way", "avoid", "pit-early"}));
  app.add_option("--autoplay-shots", o.autoplayShots,
                 "With --autoplay in a window: a PNG of each scene into this folder");
  // The flag is phrased as a refusal, so it is read into a local and stored inverted in
  // o.analytics after parsing.
  bool noAnalytics = false;
  app.add_flag("--no-analytics", noAnalytics, "Write no analytics events");

  // pitlane save show FILE | pitlane save write FILE JSON
  CLI::App* save = app.add_subcommand("save", "Read or write a save file as JSON");
  // Exactly one of show and write must follow, so a bare "pitlane save" is a parse error.
  save->require_subcommand(1);
  // CLI11 keeps references to these strings and fills them during parse, so they must stay alive
  // until then.
  std::string showFile, writeFile, writeJson;
  CLI::App* show = save->add_subcommand("show", "Print a save file as JSON");
  show->add_option("FILE", showFile, "The save file")->required();
  CLI::App* write = save->add_subcommand("write", "Write a save file from JSON");
  write->add_option("FILE", writeFile, "The save file")->required();
  write->add_option("JSON", writeJson, "The record; missing members take a new save's values")
      ->required();

  // pitlane balance REPORT OUT.svg
  CLI::App* balance = app.add_subcommand("balance", "Draw an autoplay report's money and places");
  std::string balanceReport, balanceSvg;
  balance->add_option("REPORT", balanceReport, "The --autoplay --report file")->required();
  balance->add_option("SVG", balanceSvg, "The picture to write")->required();

  try {
    // Parsing also throws for --help, which is no failure. That exception is a CLI::Success,
    // itself derived from CLI::ParseError, so its handler has to come first; otherwise help would
    // be reported as an error with status 2.
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, as every other error of the game.
    std::fprintf(stderr, "pitlane: %s\n", e.what());
    return 2;
  }
  // These return before the data folder is locked. RunSaveWrite takes its own lock, on the folder
  // of the file it is given.
  if (show->parsed()) return RunSaveShow(showFile);
  if (write->parsed()) return RunSaveWrite(writeFile, writeJson);
  if (balance->parsed()) return BalanceChart::Run(balanceReport, balanceSvg);
  o.analytics = !noAnalytics;
  // 0.0 stands for auto. Without the option, a run with --fixed-dt 0.02 gets 1.0, so its
  // resolution does not depend on frame times, and a run without a fixed step gets 0.0. The strtod
  // below needs no error test, because the option's check has already accepted the text.
  if (renderScale.empty())
    o.renderScale = o.fixedDt > 0 ? 1.0 : 0.0;
  else
    o.renderScale = renderScale == "auto" ? 0.0 : std::strtod(renderScale.c_str(), nullptr);
  // Runs after renderScale and analytics are filled in, so it sees the options as the game will
  // get them.
  if (const std::string problem = OptionChecks::Problem(o); !problem.empty()) {
    std::fprintf(stderr, "pitlane: %s\n", problem.c_str());
    return 2;
  }
  // The pictures' folder is made before the run, as a player asking for it would expect.
  if (!o.autoplayShots.empty()) {
    std::error_code error;
    std::filesystem::create_directories(o.autoplayShots, error);
    // The result is judged by whether the folder exists now, so one that was there before is fine.
    // The error code may be empty even when this fails, hence the optional reason in the message.
    if (!std::filesystem::is_directory(o.autoplayShots)) {
      std::fprintf(stderr, "pitlane: --autoplay-shots: cannot make the folder '%s'%s%s\n",
                   o.autoplayShots.c_str(), error ? ": " : "",
                   error ? error.message().c_str() : "");
      return 2;
    }
  }
  // One game per data folder, held until the last save is on disk.
  DataFolder::SetOverride(o.dataDir);
  // Declared outside the try block so that the lock, once taken, lasts until main returns, past
  // RunGame and the check for unsaved progress.
  std::optional<FolderLock> lock;
  try {
    lock.emplace(DataFolder::Path());
  } catch (const ContentError& e) {
    std::fprintf(stderr, "pitlane: %s\n", e.what());
    return 2;
  }
  const int status = RunGame(o);
  // A save that kept failing to the end: progress of this run is lost, and the player is
  // told so in the last line, with a status that says the run did not end well.
  if (const std::string reason = SaveSystem::UnsavedReason(); !reason.empty()) {
    std::fprintf(stderr, "pitlane: progress not saved: %s\n", reason.c_str());
    // A failure status from the game is kept; only a 0 is turned into 2.
    return status != 0 ? status : 2;
  }
  return status;
}
