#pragma once
// Content of the player-car tests, written once per test process into a scratch folder:
// the build list with the car and pit-zone layers, the car's tuning, body catalogues and
// a body model whose wheels sit in a group.
#include <string>

#include "support/SceneTestContext.h"

inline std::string PlayerCarTestContent() {
  return SceneTestContext::ScratchContent(
      "player-content",
      {{"build.json", R"({"scenes": [], "layers": {"Car": 8, "PitZone": 9}})"},
       {"assets/car-27.json", R"({"type": "EntityData", "_speed": 27})"},
       {"templates/blue-body.json",
        R"({"name": "BlueBody", "children": [
      {"name": "Shell"},
      {"name": "Wheels", "children": [{"name": "WheelFR"}, {"name": "WheelFL"}]}]})"},
       {"assets/skin-blue.json",
        R"({"type": "CarSkin",
      "_carModel": "@templates/blue-body.json",
      "_frontR": "@templates/blue-body.json#Wheels/WheelFR",
      "_frontL": "@templates/blue-body.json#Wheels/WheelFL",
      "_carSkinIndex": 0, "_carName": "Blue"})"},
       {"assets/skin-bare.json", R"({"type": "CarSkin", "_carSkinIndex": 0, "_carName": "Bare"})"},
       {"assets/skin-scene.json",
        R"({"type": "CarSkin", "_carSkinIndex": 0, "_carName": "Scene"})"},
       {"assets/skins-blue.json",
        R"({"type": "PlayerCarSkinDB", "CarSkins": ["assets/skin-blue.json"]})"},
       {"assets/skins-bare.json",
        R"({"type": "PlayerCarSkinDB", "CarSkins": ["assets/skin-bare.json"]})"}});
}
