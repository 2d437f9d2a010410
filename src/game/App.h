#pragma once
// The program: options, the frame loop, and the save commands.
#include <string>

struct AppOptions {
  bool headless = false;
  long frames = -1;        // -1: until quit
  double fixedDt = 0;      // seconds per frame; 0: measured
  long seed = -1;          // -1: from the clock
  std::string dataDir;     // "": the platform's data folder
  std::string contentDir;  // "": the content shipped with the build
  int scene = 0;
  std::string sceneFile;  // a scene file outside the build list (the sandbox)
  std::string logLevel = "info";
  std::string screenshot;
  long atFrame = -1;
  std::string window = "540x960";
  double renderScale = 0;  // --render-scale: the 3D view's resolution, 0.5 to 1; 0: auto
  bool stats = false;
  int cars = 0;  // --cars: computer cars on every grid; 0: each track's own
  bool analytics = true;
  bool mute = false;          // --mute: no sound device is opened
  std::string report;         // "": no race report
  std::string inputScript;    // --input: pointer events to play
  std::string recordInput;    // --record-input: where the player's pointer is written
  std::string recordPhysics;  // --record-physics: where the physics world's work is written

  // The scripted player (--autoplay); --report then names its account of the races.
  bool autoplay = false;
  int races = 0;                 // --races: quit after N races; 0: play on
  std::string buy = "cheapest";  // --buy: the buying policy
  std::string autoplayShots;     // --autoplay-shots: a picture of each scene goes here
  std::string style = "normal";  // --style: how the scripted player drives
};

/// Runs the game; returns the exit status (2 for content or file errors).
int RunGame(const AppOptions& options);
