// The player's car stands out on every grid: whatever body it has reached, its paint lies
// far from every colour of each computer car's body on that track's grid, over the
// shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Far enough apart in RGB that the two read as different paint at a glance.
constexpr float kMinDistance = 0.35f;

json Read(const std::string& rel) {
  std::ifstream in(fs::path(PITLANE_CONTENT_DIR) / rel);
  EXPECT_TRUE(in) << rel;
  return json::parse(in, nullptr, false);
}

// "@templates/cars/x.json" or "assets/..." as a content-relative path.
std::string Rel(std::string ref) { return ref.rfind('@', 0) == 0 ? ref.substr(1) : ref; }

struct Paint {
  std::string body;
  std::vector<float> chassis, cabin;
};

Paint PaintOf(const std::string& skinPath) {
  const json skin = Read(Rel(skinPath));
  const std::string model = Rel(skin.value("_carModel", ""));
  Paint p{model, {}, {}};
  const json parts = Read(model)["children"];
  for (const json& part : parts) {
    const std::vector<float> c = part["components"][0]["_color"].get<std::vector<float>>();
    if (part["name"] == "Chassis") p.chassis = c;
    if (part["name"] == "Cabin") p.cabin = c;
  }
  EXPECT_EQ(p.chassis.size(), 4u) << model;
  EXPECT_EQ(p.cabin.size(), 4u) << model;
  return p;
}

float Distance(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() < 3 || b.size() < 3) return 0.0f;
  float d = 0;
  for (int i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(d);
}

const json* CarBodies(const json& scene) {
  for (const json& o : scene["objects"]) {
    if (!o.contains("components")) continue;
    for (const json& c : o["components"])
      if (c.value("type", "") == "CarSkinManager") return &c;
  }
  return nullptr;
}

TEST(PlayerCarColour, EveryBodyDiffersFromEveryRivalOnEachTrack) {
  int tracks = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PITLANE_CONTENT_DIR) / "scenes")) {
    const json scene = Read("scenes/" + entry.path().filename().string());
    const json* bodies = CarBodies(scene);
    if (!bodies || !bodies->contains("_carSkinDB")) continue;
    ++tracks;
    const json db = Read(Rel((*bodies)["_playerCarSkinDB"].get<std::string>()));
    for (const json& own : db["CarSkins"]) {
      const Paint player = PaintOf(own.get<std::string>());
      for (const json& rivalSkin : (*bodies)["_carSkinDB"]) {
        const Paint rival = PaintOf(rivalSkin.get<std::string>());
        SCOPED_TRACE(entry.path().filename().string() + ": " + player.body + " beside " +
                     rival.body);
        EXPECT_GE(Distance(player.chassis, rival.chassis), kMinDistance);
        EXPECT_GE(Distance(player.chassis, rival.cabin), kMinDistance);
      }
    }
  }
  EXPECT_GT(tracks, 0);
}

}  // namespace
