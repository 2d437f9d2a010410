#pragma once
// Content of the player-car tests, written once per test process into a scratch folder:
// the build list with the car and pit-zone layers, the car's tuning, body catalogues and
// a body model whose wheels sit in a group.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string PlayerCarTestContent() {
  static const std::string root = [] {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "pitlane-player-content-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return std::string();
    const std::filesystem::path dir(tmpl);
    std::filesystem::create_directories(dir / "assets");
    std::filesystem::create_directories(dir / "templates");
    auto write = [&](const std::string& file, const std::string& text) {
      std::ofstream(dir / file) << text;
    };
    write("build.json", R"({"scenes": [], "layers": {"Car": 8, "PitZone": 9}})");
    write("assets/car-27.json", R"({"type": "EntityData", "_speed": 27})");
    write("templates/blue-body.json", R"({"name": "BlueBody", "children": [
      {"name": "Shell"},
      {"name": "Wheels", "children": [{"name": "WheelFR"}, {"name": "WheelFL"}]}]})");
    write("assets/skin-blue.json", R"({"type": "CarSkin",
      "_carModel": "@templates/blue-body.json",
      "_frontR": "@templates/blue-body.json#Wheels/WheelFR",
      "_frontL": "@templates/blue-body.json#Wheels/WheelFL",
      "_carSkinIndex": 0, "_carName": "Blue"})");
    write("assets/skin-bare.json",
          R"({"type": "CarSkin", "_carSkinIndex": 0, "_carName": "Bare"})");
    write("assets/skin-scene.json",
          R"({"type": "CarSkin", "_carSkinIndex": 0, "_carName": "Scene"})");
    write("assets/skins-blue.json",
          R"({"type": "PlayerCarSkinDB", "CarSkins": ["assets/skin-blue.json"]})");
    write("assets/skins-bare.json",
          R"({"type": "PlayerCarSkinDB", "CarSkins": ["assets/skin-bare.json"]})");
    return tmpl;
  }();
  return root;
}
