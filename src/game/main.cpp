// pitlane: the game's command line.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <string>

#include "autoplay/BalanceChart.h"
#include "game/App.h"
#include "game/SaveCommands.h"

int main(int argc, char** argv) {
  CLI::App app{"pitlane - a racing game with a pit-stop mini-game"};
  AppOptions o;
  app.add_flag("--headless", o.headless, "Run without a window or GL");
  app.add_option("--frames", o.frames, "Stop after N frames");
  app.add_option("--fixed-dt", o.fixedDt, "Every frame lasts exactly S seconds (repeatable runs)");
  app.add_option("--seed", o.seed, "Seed of the random generator");
  app.add_option("--data-dir", o.dataDir, "Folder of the save file and analytics");
  app.add_option("--content", o.contentDir, "Content folder (default: the one built with)");
  app.add_option("--scene", o.scene, "Start in scene number N of content/build.json");
  app.add_option("--scene-file", o.sceneFile, "Start in a scene file outside the build list");
  app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of frame --at-frame, then quit");
  app.add_option("--at-frame", o.atFrame, "The frame for --screenshot");
  app.add_option("--window", o.window, "Window size WxH");
  std::string renderScale;
  app.add_option("--render-scale", renderScale,
                 "The 3D view's resolution: auto (by frame time; 1 with --fixed-dt) or 0.5 to 1")
      ->check([](const std::string& v) {
        if (v == "auto") return std::string();
        char* end = nullptr;
        const double s = std::strtod(v.c_str(), &end);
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
      ->check(CLI::Range(1, 255));
  app.add_option("--report", o.report, "Write a JSON report of the run at exit");
  app.add_option("--input", o.inputScript, "Play the pointer events of a JSON-lines script");
  app.add_option("--record-input", o.recordInput, "Write the player's pointer as such a script");
  app.add_flag("--mute", o.mute, "Play no sound");
  app.add_flag("--autoplay", o.autoplay, "The scripted player plays; a touch hands it back");
  app.add_option("--races", o.races, "With --autoplay: quit after N races")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--buy", o.buy,
                 "With --autoplay: cheapest, none, or fire/tires/fuel/pitstop first")
      ->check(CLI::IsMember({"cheapest", "none", "fire", "tires", "fuel", "pitstop"}));
  app.add_option("--autoplay-shots", o.autoplayShots,
                 "With --autoplay in a window: a PNG of each scene into this folder");
  bool noAnalytics = false;
  app.add_flag("--no-analytics", noAnalytics, "Write no analytics events");

  // pitlane save show FILE | pitlane save write FILE JSON
  CLI::App* save = app.add_subcommand("save", "Read or write a save file as JSON");
  save->require_subcommand(1);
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
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (show->parsed()) return RunSaveShow(showFile);
  if (write->parsed()) return RunSaveWrite(writeFile, writeJson);
  if (balance->parsed()) return BalanceChart::Run(balanceReport, balanceSvg);
  o.analytics = !noAnalytics;
  if (renderScale.empty())
    o.renderScale = o.fixedDt > 0 ? 1.0 : 0.0;
  else
    o.renderScale = renderScale == "auto" ? 0.0 : std::strtod(renderScale.c_str(), nullptr);
  return RunGame(o);
}
