// The shipped content, broken the ways an author's slip or a damaged copy breaks it:
// missing, wrong-typed and dangling fields, truncation, unknown types, huge and negative
// numbers, deep nesting, bytes that are no UTF-8, a missing scene file. Each either stops
// the load with one content error that names the file (as the content folder knows it),
// the object and the field, or loads and plays — never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerStats.h"
#include "support/SceneTestContext.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Error demands a ContentError and Plays demands that none is thrown. Either accepts both, and a
// message that does appear still has to pass the checks on its form.
enum class Outcome { Error, Plays, Either };

// One way to break one file. A row fills in edit or bytes; if both are null, the test deletes the
// file instead. The name also goes into the scratch folder's name, so two rows must not share it.
struct Mutation {
  const char* name;
  const char* file;                         // content-relative
  // Scene 6 is loaded on top of scene 2; any other index is loaded alone.
  int scene;                                // the scene loaded afterwards
  std::function<void(Json&)> edit;          // on the parsed file, or
  // For damage that a parsed Json cannot hold or write back: a repeated key, a cut-off text,
  // invalid bytes.
  std::function<void(std::string&)> bytes;  // on its text
  Outcome outcome;
  // Each part is searched for separately, so their order here does not matter.
  std::vector<std::string> expect;  // parts of the message, for an error
};
void PrintTo(const Mutation& m, std::ostream* os) { *os << m.name; }

// The root object named `name` in a scene file.
Json& Root(Json& scene, const std::string& name) {
  // Returns a reference into the scene, so an edit through it changes the document that is written
  // back. Only top-level objects are searched, not their children.
  for (Json& o : scene["objects"])
    if (o.value("name", "") == name) return o;
  // Edits run outside the test's try block, so this fails the test. A renamed object in the
  // shipped content thus cannot leave a row testing an unbroken file.
  throw std::runtime_error("no root " + name);
}
// The first component of `type` on an object.
Json& Comp(Json& object, const std::string& type) {
  for (Json& c : object["components"])
    if (c.value("type", "") == type) return c;
  throw std::runtime_error("no component " + type);
}
// Returns the whole component, not one field; the caller picks the key, as in Field(j, "Race",
// "Spawner")["_rowCount"].
Json& Field(Json& scene, const std::string& root, const std::string& type) {
  return Comp(Root(scene, root), type);
}

// The first component of `type` anywhere in a file: a scene's objects, their children, or
// a template's own root.
Json* FindComp(Json& object, const std::string& type) {
  // The contains() checks matter: operator[] on a non-const Json inserts a missing key as null,
  // and the search would then write extra keys into the mutated file.
  if (object.contains("components"))
    for (Json& c : object["components"])
      if (c.value("type", "") == type) return &c;
  // Depth first: an object's own components come before those of its children, and an earlier
  // sibling's whole subtree before the next sibling.
  for (const char* list : {"objects", "children"})
    if (object.contains(list))
      for (Json& child : object[list])
        if (Json* c = FindComp(child, type)) return c;
  // Null lets the caller's loop go on to the next sibling; AnyComp turns a null from the whole
  // search into an exception.
  return nullptr;
}
Json& AnyComp(Json& file, const std::string& type) {
  if (Json* c = FindComp(file, type)) return *c;
  throw std::runtime_error("no component " + type);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text, which Json::parse then rejects by throwing.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// These paths serve twice in a row: as the file to change and as text the message must contain.
const char* kCoast = "scenes/track-coast.json";
const char* kPit = "scenes/pitstop.json";

const Mutation kMutations[] = {
    {"WrongTypedCount",
     kCoast,
     2,
     [](Json& j) { Field(j, "Race", "Spawner")["_rowCount"] = "three"; },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Race'", "'_rowCount'"}},
    {"WrongTypedName",
     kCoast,
     2,
     [](Json& j) { Root(j, "Money")["name"] = 7; },
     nullptr,
     Outcome::Error,
     {kCoast, "'name' must be text"}},
    {"DanglingReference",
     kCoast,
     2,
     [](Json& j) { Field(j, "Loader", "SceneLoader")["_blackPanel"] = "FadeUI/Nowhere"; },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Loader'", "'_blackPanel'", "FadeUI/Nowhere"}},
    {"DanglingEventTarget",
     kCoast,
     2,
     [](Json& j) {
       Field(j, "Loader", "SceneLoader")["_onPitstopUnloaded"][0]["method"] = "Teleport";
     },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Loader'", "Teleport"}},
    {"MissingReference",
     kCoast,
     2,
     [](Json& j) { Field(j, "Race", "Spawner").erase("_carAITemplate"); },
     nullptr,
     Outcome::Plays,
     {}},
    {"UnknownComponentType",
     kCoast,
     2,
     [](Json& j) {
       // The inner braces are one key and its value, so the json library builds an object here,
       // not an array.
       Root(j, "Money")["components"].push_back({{"type", "Hovercraft"}});
     },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Money'", "Hovercraft"}},
    {"HugeLapCount",
     kCoast,
     2,
     [](Json& j) { Field(j, "FinishLine", "FinishLine")["_lapCount"] = 1e300; },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'FinishLine'", "'_lapCount'"}},
    {"NegativeCarCount",
     kCoast,
     2,
     [](Json& j) { Field(j, "Race", "Spawner")["_enemyCarCount"] = -5; },
     nullptr,
     Outcome::Plays,
     {}},
    // Values of the right kind outside the field's range: refused by file, object and field.
    {"NegativeRowCount",
     kCoast,
     2,
     [](Json& j) { Field(j, "Race", "Spawner")["_rowCount"] = -3; },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Race'", "'_rowCount'", "must be in 0..16, got -3"}},
    {"NoLaps",
     kCoast,
     2,
     [](Json& j) { Field(j, "FinishLine", "FinishLine")["_lapCount"] = 0; },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'FinishLine'", "'_lapCount'", "got 0"}},
    {"NegativeLaps",
     kCoast,
     2,
     [](Json& j) { Field(j, "FinishLine", "FinishLine")["_lapCount"] = -1; },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'FinishLine'", "'_lapCount'", "got -1"}},
    {"EmptyPath",
     kCoast,
     2,
     [](Json& j) { AnyComp(j, "SplinePath")["_points"] = Json::array(); },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Track'", "'_points'", "got 0"}},
    {"OnePointPath",
     kCoast,
     2,
     [](Json& j) {
       // One point of three numbers. The message counts points, so it reports 1, not 3.
       AnyComp(j, "SplinePath")["_points"] = Json::array({Json::array({0, 0, 0})});
     },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'Track'", "'_points'", "got 1"}},
    {"NegativeCarSpeed",
     "assets/entity/player-car.json",
     2,
     [](Json& j) { j["_speed"] = -27; },
     nullptr,
     Outcome::Error,
     {"assets/entity/player-car.json", "'_speed'", "got -27"}},
    {"HugeComputerCarSpeed",
     "assets/entity/ai-car.json",
     2,
     [](Json& j) { j["_speed"] = 1e308; },
     nullptr,
     Outcome::Error,
     {"assets/entity/ai-car.json", "'_speed'"}},
    {"HugeNegativeComputerCarSpeed",
     "assets/entity/ai-car.json",
     2,
     [](Json& j) { j["_speed"] = -1e308; },
     nullptr,
     Outcome::Error,
     {"assets/entity/ai-car.json", "'_speed'"}},
    {"NoMass",
     "templates/ai-car.json",
     2,
     [](Json& j) { AnyComp(j, "Rigidbody")["_mass"] = 0; },
     nullptr,
     Outcome::Error,
     {"templates/ai-car.json", "'_mass'", "above 0"}},
    {"FlatCollider",
     kCoast,
     2,
     [](Json& j) {
       Field(j, "FinishLine", "BoxCollider")["_size"] = Json::array({25, 0, 1});
     },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'FinishLine'", "'_size'", "got 0"}},
    {"NegativeCollider",
     kCoast,
     2,
     [](Json& j) {
       // The bad number is on the last axis here and on the middle one in FlatCollider, so a check
       // of the first axis alone would miss both.
       Field(j, "FinishLine", "BoxCollider")["_size"] = Json::array({25, 6, -1});
     },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'FinishLine'", "'_size'", "got -1"}},
    {"HugeShelfPool",
     kPit,
     6,
     [](Json& j) { AnyComp(j, "PoolBasedShelf")["_poolSize"] = 100000000; },
     nullptr,
     Outcome::Error,
     {kPit, "'_poolSize'", "got 100000000"}},
    {"HugeDustPool",
     kPit,
     6,
     [](Json& j) { AnyComp(j, "DustPool")["_size"] = 100000000; },
     nullptr,
     Outcome::Error,
     {kPit, "'_size'", "got 100000000"}},
    {"HugeBodyIndex",
     "assets/carskins/body-0.json",
     2,
     [](Json& j) { j["_carSkinIndex"] = 2147483647; },
     nullptr,
     Outcome::Error,
     {"assets/carskins/body-0.json", "'_carSkinIndex'", "got 2147483647"}},
    {"TwoLayersOneNumber",
     "build.json",
     2,
     [](Json& j) { j["layers"]["PitZone"] = 8; },
     nullptr,
     Outcome::Error,
     {"build.json", "'layers.PitZone'", "layer 8 is already named 'Car'"}},
    {"ObjectsGivenTwice",
     kCoast,
     2,
     nullptr,
     [](std::string& s) { s.insert(s.find('{') + 1, R"("objects": [], )"); },
     Outcome::Error,
     {kCoast, "key 'objects' given twice"}},
    {"DeepNesting",
     kCoast,
     2,
     [](Json& j) {
       Json deep = {{"name", "L"}};
       // Each pass wraps the previous object in a new parent, so 300 passes put the innermost L at
       // level 301. The reported path therefore begins L/L/L.
       for (int i = 0; i < 300; ++i) deep = {{"name", "L"}, {"children", Json::array({deep})}};
       j["objects"].push_back(deep);
     },
     nullptr,
     Outcome::Error,
     {kCoast, "object 'L/L/L"}},
    {"Truncated",
     kCoast,
     2,
     nullptr,
     [](std::string& s) { s.resize(s.size() / 2); },
     Outcome::Error,
     {kCoast}},
    {"NotUtf8",
     kCoast,
     2,
     nullptr,
     [](std::string& s) {
       const std::string key = "\"name\": \"Money\"";
       // The bytes FF and FE never occur in UTF-8. The y after them is no hex digit, so it ends
       // the escape. If the key is not found, replace() throws and the test fails.
       s.replace(s.find(key), key.size(), "\"name\": \"Mo\xff\xfey\"");
     },
     Outcome::Error,
     {kCoast}},
    {"MissingSceneFile", kCoast, 2, nullptr, nullptr, Outcome::Error, {kCoast}},
    {"TemplateWrongType",
     "templates/ai-car.json",
     2,
     [](Json& j) { Comp(j, "CarAI")["_minDistanceBetweenCars"] = "far"; },
     nullptr,
     Outcome::Error,
     {"templates/ai-car.json", "'_minDistanceBetweenCars'"}},
    {"AssetWrongType",
     "assets/carskins/body-0.json",
     2,
     [](Json& j) { j["_basePitstopSpeed"] = Json::array({1}); },
     nullptr,
     Outcome::Error,
     {"assets/carskins/body-0.json", "'_basePitstopSpeed'"}},
    {"UnknownToolKind",
     kPit,
     6,
     [](Json& j) {
       // Walks Pitstop, PitCar, Parts and changes the first part only. If a name on the way no
       // longer matches, nothing is changed and the row fails for want of an error.
       for (Json& car : Root(j, "Pitstop")["children"])
         if (car.value("name", "") == "PitCar")
           for (Json& c : car["children"])
             if (c.value("name", "") == "Parts")
               Comp(c["children"][0], "CarPartToFix")["_toolType"] = "Hammer";
     },
     nullptr,
     Outcome::Error,
     {kPit, "'_toolType'", "Hammer"}},
    {"NoStopTime",
     kPit,
     6,
     [](Json& j) {
       // Stopwatch is a child of PitUI, out of reach of Root(), so the loops go down one level by
       // hand.
       for (Json& o : j["objects"])
         if (o.value("name", "") == "PitUI")
           for (Json& c : o["children"])
             if (c.value("name", "") == "Stopwatch") Comp(c, "TimerPanel")["_timeForStop"] = -1;
     },
     nullptr,
     Outcome::Plays,
     {}},
};

// The fixture holds no SceneTestContext, because the context needs a content folder that exists
// only once the test body has prepared it.
class ShippedContentMutationTest : public ::testing::TestWithParam<Mutation> {};

TEST_P(ShippedContentMutationTest, GivesOneNamedErrorOrPlays) {
  const Mutation& m = GetParam();
  const fs::path root =
      fs::path(SceneTestContext::ScratchDataDir()) / (std::string("mutated-") + m.name);
  // fs::copy reports an error for files that already exist, so a folder left by an earlier run has
  // to go first. Removing a missing folder is no error.
  fs::remove_all(root);
  // The whole content is copied, since a scene also draws on templates and assets; the shipped
  // files stay untouched.
  fs::copy(PITLANE_CONTENT_DIR, root, fs::copy_options::recursive);
  const fs::path file = root / m.file;
  if (m.edit) {
    Json j = Json::parse(ReadText(file));
    m.edit(j);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << j.dump(1);
  } else if (m.bytes) {
    std::string text = ReadText(file);
    m.bytes(text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  } else {
    fs::remove(file);
  }

  PlayerStats::SetHasFinishedTutorialRace(true);
  // Built after the file is broken and outside the try, so an exception from the constructor fails
  // the test whatever the row expects.
  SceneTestContext ctx(root.string());
  std::string error;
  try {
    if (m.scene == 6) SceneManager::LoadScene(2);
    SceneManager::LoadScene(m.scene,
                            m.scene == 6 ? LoadSceneMode::Additive : LoadSceneMode::Single);
    // Four seconds of play at 60 frames a second. A ContentError thrown during these frames counts
    // just like one from the load.
    ctx.Step(240, 1.0f / 60.0f);
  } catch (const ContentError& e) {
    // Only ContentError is caught; any other exception escapes and fails the test, even for a row
    // that expects an error.
    error = e.what();
  }
  if (m.outcome == Outcome::Plays) {
    // EXPECT lets the test go on, so an unwanted error is still checked for its form below.
    EXPECT_EQ(error, "") << "should load and play";
  }
  if (m.outcome == Outcome::Error) {
    ASSERT_NE(error, "") << "should be refused";
  }
  if (error.empty()) return;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  // The scratch folder's path must not show up in the message, which names files relative to the
  // content folder.
  EXPECT_EQ(error.find(root.string()), std::string::npos) << "content-relative: " << error;
  for (const std::string& part : m.expect) EXPECT_NE(error.find(part), std::string::npos) << error;
}

// Googletest takes the returned text as part of the test name, so row names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedContentMutationTest, ::testing::ValuesIn(kMutations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
