// Content files the loader must refuse with one error naming the file, the object and
// the key: wrong kinds of values anywhere, nesting too deep, files that are not files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include <utility>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/core/ContentError.h"
#include "support/SceneTestContext.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Lists a single scene, so scene index 0 in the tests that go through WithScene is scenes/s.json.
const char* kBuild = R"({"scenes": ["scenes/s.json"]})";

// `levels` objects named L, each the only child of the one above, around `inner`.
std::string NestedAround(int levels, const std::string& inner) {
  // With two levels and an empty `inner` the result is {"name": "L", "children": [{"name": "L",
  // "children": []}]}: each level opens one object and one array, and the second loop closes as
  // many. With no levels `inner` comes back alone.
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "L", "children": [)";
  s += inner;
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}
// The result is a bare object without array brackets, so it can be a whole template file or an
// entry of a scene's "objects" list.
std::string Nested(int levels) { return NestedAround(levels, ""); }

// The path of the deepest of `levels` nested objects: "L/L/L".
std::string Chain(int levels) {
  // The first name is there before the loop, which therefore starts at 1: three levels give
  // "L/L/L". Zero would also give "L", so callers pass at least one level.
  std::string s = "L";
  for (int i = 1; i < levels; ++i) s += "/L";
  return s;
}

// `objects` is the inside of the scene's array: one object or several parted by commas, without
// the brackets. `more` holds further files such as templates, and is taken by value so the build
// file and the scene can be appended to it.
Files WithScene(const std::string& objects, Files more = {}) {
  more.emplace_back("build.json", kBuild);
  more.emplace_back("scenes/s.json", R"({"objects": [)" + objects + "]}");
  return more;
}

// One refused content folder. `name` also becomes the scratch folder's name and the test's name,
// so it must be unique and made of letters and digits. `expect` may begin in the middle of the
// message, as the OverrideIndex row does by leaving out the file.
struct BadContent {
  const char* name;
  Files files;
  std::string expect;  // a part of the message
};
// GoogleTest finds this by argument-dependent lookup and prints a row by its name; otherwise it
// would print the struct's raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadContentTest, IsOneContentErrorNamingTheFile) {
  const std::string root =
      SceneTestContext::ScratchContent(std::string("bad-") + GetParam().name, GetParam().files);
  // The context is built outside the try, so even for the rows with a bad build.json the error has
  // to come out of LoadScene. One thrown by the constructor would escape the test body and fail
  // the test.
  SceneTestContext ctx(root);
  try {
    SceneManager::LoadScene(0);
    // Accepting the content is the failure here. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(GetParam().expect), std::string::npos) << message;
    // Files are named as the content folder knows them, never by where it lies.
    EXPECT_EQ(message.find(root), std::string::npos) << message;
  }
}

// It gives no name of its own, so a refusal at the place where it stands names it by position, as
// in children[0].
const std::string kTemplate = R"({"template": "templates/t.json"})";

// An object without a usable name is shown by position, as objects[0], and a template's root as
// (root). Faults in overrides are reported against the scene, with the template's object name.
// TooDeep nests 257 objects, which is only 516 brackets, so the object limit of 256 answers and
// not the parsing limit of 1024; 20000 objects meet the parsing limit first. In
// TooDeepThroughATemplate the template's 129 levels would fit alone, but below 128 others they
// make 257.
INSTANTIATE_TEST_SUITE_P(
    Strict, BadContentTest,
    ::testing::Values(
        BadContent{"NameNumber", WithScene(R"({"name": "Track", "children": [{"name": 7}]})"),
                   "scenes/s.json: object 'Track/children[0]': 'name' must be text, got number"},
        BadContent{"NameNull", WithScene(R"({"name": null})"),
                   "scenes/s.json: object 'objects[0]': 'name' must be text, got null"},
        BadContent{"NameTwice", WithScene(R"({"name": "A", "name": 7})"),
                   "scenes/s.json: key 'name' given twice in one object"},
        BadContent{"TemplateRootName",
                   WithScene(kTemplate, {{"templates/t.json", R"({"name": [1]})"}}),
                   "templates/t.json: object '(root)': 'name' must be text, got array"},
        BadContent{"TemplateChildName",
                   WithScene(kTemplate, {{"templates/t.json",
                                          R"({"name": "T", "children": [{"name": {}}]})"}}),
                   "templates/t.json: object 'T/children[0]': 'name' must be text, got object"},
        BadContent{"InstanceName",
                   WithScene(R"({"template": "templates/t.json", "name": false})",
                             {{"templates/t.json", R"({"name": "T"})"}}),
                   "scenes/s.json: object 'objects[0]': 'name' must be text, got boolean"},
        BadContent{"OverrideObject",
                   WithScene(R"({"template": "templates/t.json", "overrides": [{"object": 3}]})",
                             {{"templates/t.json", R"({"name": "T"})"}}),
                   "scenes/s.json: object 'T': 'object' must be text, got number"},
        BadContent{
            "OverrideComponent",
            WithScene(R"({"template": "templates/t.json", "overrides": [{"component": null}]})",
                      {{"templates/t.json", R"({"name": "T"})"}}),
            "scenes/s.json: object 'T': 'component' must be text, got null"},
        BadContent{"OverrideIndex",
                   WithScene(R"({"template": "templates/t.json",
                                 "overrides": [{"component": "CarSkinManager", "index": "0"}]})",
                             {{"templates/t.json", R"({"name": "T"})"}}),
                   "object 'T', component 'CarSkinManager': 'index' must be a whole number"},
        BadContent{"OverrideName",
                   WithScene(R"({"template": "templates/t.json", "overrides": [{"name": 1}]})",
                             {{"templates/t.json", R"({"name": "T"})"}}),
                   "scenes/s.json: object 'T': 'name' must be text, got number"},
        BadContent{"AssetField",
                   WithScene(R"({"name": "A", "components": [{"type": "CarSkinManager",
                                 "_playerCarSkinDB": "assets/db.json"}]})",
                             {{"assets/db.json",
                               R"({"type": "PlayerCarSkinDB", "CarSkins": [null, 7]})"}}),
                   "assets/db.json, component 'PlayerCarSkinDB', field 'CarSkins': expected the "
                   "file of an asset"},
        BadContent{"BuildLayer",
                   {{"build.json", R"({"scenes": ["scenes/s.json"], "layers": {"Car": "8"}})"},
                    {"scenes/s.json", R"({"objects": []})"}},
                   "build.json: field 'layers.Car': expected a number 0..31"},
        BadContent{"IgnoredCollisionUnknownLayer",
                   {{"build.json", R"({"scenes": ["scenes/s.json"], "layers": {"Car": 8},
                                      "ignoredCollisions": [["Car", "Default"], ["Car", "Cars"]]})"},
                    {"scenes/s.json", R"({"objects": []})"}},
                   "build.json: field 'ignoredCollisions[1]': no layer named 'Cars'"},
        BadContent{
            "IgnoredCollisionNotAPair",
            {{"build.json", R"({"scenes": ["scenes/s.json"], "ignoredCollisions": [["UI"]]})"},
             {"scenes/s.json", R"({"objects": []})"}},
            "build.json: field 'ignoredCollisions[0]': expected two layer names"},
        BadContent{
            "BuildNotJson", {{"build.json", R"({"scenes": [)"}}, "build.json: not valid JSON"},
        BadContent{"SceneIsADirectory",
                   {{"build.json", R"({"scenes": ["scenes"]})"}, {"scenes/x.json", "{}"}},
                   "scenes: is a directory, not a file"},
        BadContent{"TooDeep", WithScene(Nested(ContentLoader::MaxDepth + 1)),
                   "scenes/s.json: object '" + Chain(ContentLoader::MaxDepth + 1) +
                       "': objects nest deeper than 256 levels"},
        BadContent{"TooDeepThroughATemplate",
                   WithScene(NestedAround(ContentLoader::MaxDepth / 2, kTemplate),
                             {{"templates/t.json", Nested(ContentLoader::MaxDepth / 2 + 1)}}),
                   "templates/t.json: object '" + Chain(ContentLoader::MaxDepth / 2 + 1) +
                       "': objects nest deeper than 256 levels"},
        BadContent{"FarTooDeepToParse", WithScene(Nested(20000)),
                   "scenes/s.json: nests deeper than 1024 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// A template counts where it is placed: it fits at the root, not below a deep object.
TEST(ContentDepthTest, TemplateCountsWhereItIsPlaced) {
  // Half is 128 and the template is 129 deep. At the root it stays within 256; below 128 objects
  // it reaches 257, one too many.
  const int half = ContentLoader::MaxDepth / 2;
  const std::string root = SceneTestContext::ScratchContent(
      "depth-template",
      {{"build.json", R"({"scenes": ["scenes/fits.json", "scenes/deep.json"]})"},
       {"scenes/fits.json", R"({"objects": [)" + NestedAround(half, "") + "," + kTemplate + "]}"},
       {"scenes/deep.json", R"({"objects": [)" + NestedAround(half, kTemplate) + "]}"},
       {"templates/t.json", Nested(half + 1)}});
  SceneTestContext ctx(root);
  // The chain of 128 beside the template also shows that depth is not added up across siblings, as
  // 128 and 129 together would be refused.
  ASSERT_NO_THROW(SceneManager::LoadScene(0));
  // Only the template's chain is 129 long, so finding this path proves that the template was
  // placed.
  EXPECT_NE(ctx.Find(Chain(half + 1)), nullptr);
  try {
    // The order of the two loads matters: the template has already been used by the first scene,
    // and the refusal names the scene and the placing object. In the TooDeepThroughATemplate row,
    // where the template is met for the first time, the message names the template file instead.
    SceneManager::LoadScene(1);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(
        std::string(e.what()).find("scenes/deep.json: object '" + Chain(half) +
                                   "/children[0]': with template 'templates/t.json' objects nest "
                                   "deeper than 256 levels"),
        std::string::npos)
        << e.what();
  }
}

// Documents read as the JSON library's own parser reads them: the same values of the same
// kinds (signed or unsigned whole numbers, floats to the bit), whether written as the
// shipped files are or with escapes, other scripts, long numbers and odd spacing.
bool SameDocument(const nlohmann::json& a, const nlohmann::json& b) {
  // The library's own == compares numbers across kinds, so 7 and 7.0 would pass as equal; hence
  // the type check. Equal sizes let the loops below step through both values together without
  // running off the end of `b`.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    // Compares the bits, because == on doubles takes 0.0 and -0.0 for the same value.
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  if (a.is_object()) {
    // The library keeps object keys sorted, so both iterators meet the same keys in step and the
    // order in the text plays no part.
    for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
      if (it.key() != jt.key() || !SameDocument(it.value(), jt.value())) return false;
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameDocument(a[i], b[i])) return false;
    return true;
  }
  // What remains is null, booleans, text and whole numbers, already known to be of one kind.
  return a == b;
}

class ContentJsonTest : public ::testing::TestWithParam<const char*> {};

// Each side leaves either a value or a message. If both refuse, both documents stay null and the
// messages decide; if only one does, its message is compared with an empty string and the test
// fails.
TEST_P(ContentJsonTest, ReadsAsTheLibraryParser) {
  const std::string text = GetParam();
  std::string ours, theirs;
  nlohmann::json a, b;
  try {
    a = ContentLoader::ParseJson(text, "t.json");
  } catch (const ContentError& e) {
    ours = e.what();
  }
  try {
    // The base exception is caught because the library reports a number too large for a double,
    // such as 1e400, as out_of_range and not as parse_error.
    b = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    theirs = std::string("t.json: not valid JSON: ") + e.what();
  }
  EXPECT_EQ(ours, theirs);  // a refusal carries the parser's line and column
  EXPECT_TRUE(SameDocument(a, b)) << a.dump() << " / " << b.dump();
}

// Without a name generator these tests are numbered by position, so a document added in the middle
// renumbers those after it. The whole-number row holds the limits of both 64-bit kinds.
INSTANTIATE_TEST_SUITE_P(
    Documents, ContentJsonTest,
    ::testing::Values(
        R"({"objects": [{"name": "A", "position": [1.5, -0, 0, 25.0], "active": true}]})",
        "{\n \"a\": [\n  -12,\n  7,\n  1e3,\n  -2.5E-3,\n  0.1\n ],\n \"b\": null\n}\n",
        R"([9223372036854775807, 18446744073709551615, -9223372036854775808, 123456789012345678])",
        R"([1e400, 4.9e-324, 1e-400, 0.30000000000000004, 2.2250738585072014e-308])",
        R"({"t\"x": "a\\b\u00e9\ud83d\ude00", "caf)"
        "\xc3\xa9"
        R"(": "\t"})",
        "\xef\xbb\xbf{\"bom\": 1}", "  \r\n\t[ ] ", "{}", "7", "\"\"", "false",
        // Refused, each with the parser's message.
        "", "[1 2]", "[1,]", R"({"a": 1,})", "[01]", "[tru]", "[truex]", "[-]", "[1.]", "[.5]",
        "[1e]", "[+1]", "{\"a\": \"\x01\"}", R"({"a" 1})", "[1] x", "[[]", "[\"\xff\"]"));

// A pipe would block the loader until someone writes to it: it is refused unopened.
TEST(ContentFileTest, APipeInPlaceOfASceneIsRefusedUnopened) {
  const std::string root = SceneTestContext::ScratchContent(
      "pipe-scene", {{"build.json", R"({"scenes": ["scenes/p.json"]})"}});
  // Only build.json was written, and mkfifo does not create missing parent folders.
  std::filesystem::create_directories(root + "/scenes");
  // The mode lets the owner read the pipe, so the refusal is about the kind of file and not about
  // permissions.
  ASSERT_EQ(::mkfifo((root + "/scenes/p.json").c_str(), 0644), 0);
  SceneTestContext ctx(root);
  try {
    SceneManager::LoadScene(0);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), "scenes/p.json: not a regular file");
  }
}

}  // namespace
