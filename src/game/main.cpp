// pitlane: the game's command line.
#include <CLI/CLI.hpp>

#include "game/App.h"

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
  app.add_flag("--autoplay", o.autoplay, "A scripted player plays");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of frame --at-frame, then quit");
  app.add_option("--at-frame", o.atFrame, "The frame for --screenshot");
  app.add_option("--window", o.window, "Window size WxH");
  app.add_flag("--stats", o.stats, "Print frame-time percentiles at exit");
  bool noAnalytics = false;
  app.add_flag("--no-analytics", noAnalytics, "Write no analytics events");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  o.analytics = !noAnalytics;
  return RunGame(o);
}
