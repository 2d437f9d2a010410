/*
 * Turns JSON text into scene object trees, reusable templates and shared assets. Text is first
 * tried with a quick reader and, when that gives up, with a strict one that supplies the error
 * message. The document is then walked recursively, creating objects and components while
 * lifecycle calls are suppressed; work that needs the finished tree waits as fix-ups, and trees
 * meant to run are started last. A context travels along with the place being read, so that an
 * error can name file, object, component and field. Templates and assets are cached by file name
 * in unlocked file-level maps, and a template enters a scene as a clone.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/core/QuitSignal.h"
#include "platform/persist/PlainFile.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneRuntime.h"

using nlohmann::json;

namespace {

// Keyed by the file name as written in the content. The pointers do not own their objects, so
// Template() asks whether an entry is still alive before using it and builds the file again if it
// is not.
std::map<std::string, GameObject*> g_templates;
// Also keyed by the name as written: two spellings of one path would load two separate assets. The
// map holds a share of each asset, which keeps it alive until Reset() even when nothing else uses
// it.
std::map<std::string, std::shared_ptr<Asset>> g_assets;
std::vector<std::string> g_loading;  // files being built, to catch cycles
// Objects being built right now, across the templates loaded on the way: building
// recurses per level, so this bounds the stack.
int g_buildDepth = 0;

// A name with a leading slash is used as it stands; others are taken below the content root. With
// the root "content", "cars/a.json" becomes "content/cars/a.json".
std::string ContentPath(const std::string& file) {
  if (!file.empty() && file[0] == '/') return file;
  return SceneRuntime::Get().contentRoot + "/" + file;
}

// Where an error happened, and where references resolve.
struct Where {
  std::string file, object, component, field;
  GameObject* scopeRoot = nullptr;  // template instance / template file: paths start here
  Scene* scene = nullptr;           // scene file: paths start at the scene's roots
};

// The place being read plus the queue of fix-ups for one file. The builders write the place
// through where() as they go down and put it back as they come up, so a new step that changes it
// must do the same.
class Context final : public LoadContext {
 public:
  explicit Context(Where w) : _w(std::move(w)) {}

  // Puts the known parts of the place in front of the message and leaves out empty ones, as in
  // "a.json: object 'Car/Body', component 'Lamp', field 'size': expected numbers". It throws, so
  // the code after a failed check can rely on the check having held.
  [[noreturn]] void Fail(const std::string& message) const override {
    std::string m = _w.file;
    if (!_w.object.empty()) m += ": object '" + _w.object + "'";
    if (!_w.component.empty()) m += ", component '" + _w.component + "'";
    if (!_w.field.empty()) m += ", field '" + _w.field + "'";
    throw ContentError(m + ": " + message);
  }
  // The place is copied with the fix-up, because by the time it runs the walk has moved on and an
  // error would otherwise be reported without its object and field.
  void Defer(std::function<void(LoadContext&)> fixup) override {
    _deferred.push_back({_w, std::move(fixup)});
  }
  // The scope root wins over the scene when both are set. While a template is being built neither
  // is set, so a look-up made then fails; it has to go through Defer(). A path that matches
  // nothing under the scope root gives null, which the caller must handle.
  GameObject* FindObject(const std::string& path) override {
    if (_w.scopeRoot) {
      if (path.empty() || path == ".") return _w.scopeRoot;
      Transform* t = _w.scopeRoot->transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    }
    if (_w.scene) return _w.scene->Find(path);
    Fail("an asset cannot point at a scene object ('" + path + "'); use \"@template.json\"");
  }
  // A failure inside the template is thrown again with the place that asked for it in front, so
  // nested templates produce a chain of places leading from the outer file to the faulty value.
  GameObject* Template(const std::string& file) override {
    try {
      return ContentLoader::Template(file);
    } catch (const ContentError& e) {
      Fail(std::string("in template: ") + e.what());
    }
  }
  std::shared_ptr<Asset> LoadAsset(const std::string& file, std::type_index type) override {
    return ContentLoader::LoadAsset(file, type);
  }
  const EnumDesc* FindEnum(std::type_index type) const override {
    return Registry::Global().FindEnum(type);
  }
  const TypeDesc* FindType(const std::string& name) const override {
    return Registry::Global().Find(name);
  }
  const TypeDesc* TypeOf(std::type_index type) const override {
    return Registry::Global().Find(type);
  }

  Where& where() { return _w; }
  // Runs the fix-ups in the order they were added. The loop goes by index and moves each entry out
  // first, since appending further ones may relocate the vector's storage and would invalidate
  // iterators and references into it.
  void RunDeferred() {
    // Fix-ups may add more (an event binding inside a list, say): run until none left.
    for (size_t i = 0; i < _deferred.size(); ++i) {
      auto d = std::move(_deferred[i]);
      Where w = d.where;
      w.scopeRoot = _w.scopeRoot;  // the scope is known only once the tree is built
      w.scene = _w.scene;
      // A separate context gives the fix-up its own place for errors. Whatever it defers lands in
      // that inner queue, with its place recorded, and is then moved to the end of this one.
      Context inner(w);
      d.fn(inner);
      for (auto& more : inner._deferred) _deferred.push_back(std::move(more));
    }
    _deferred.clear();
  }

 private:
  struct Deferred {
    Where where;
    std::function<void(LoadContext&)> fn;
  };
  Where _w;
  std::vector<Deferred> _deferred;
};

// Turns a misspelt key into an error instead of silently ignoring it. The caller must have made
// sure that the value is an object, as keys are read from it.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, Context& ctx,
               const char* what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok |= it.key() == a;
    if (!ok) ctx.Fail(std::string("unknown ") + what + " key '" + it.key() + "'");
  }
}

// The value under `key` of an object, or null when absent: one look-up where asking
// whether it is there and then for it would take two.
const json* Member(const json& j, const char* key) {
  const auto it = j.find(key);
  // The pointer leads into the document itself, so it holds only while that document lives and the
  // member stays in it.
  return it == j.end() ? nullptr : &*it;
}

// The text under `key`, or `fallback` when absent; any other kind of value is an error.
std::string TextKey(const json& j, const char* key, const std::string& fallback, Context& ctx) {
  const json* v = Member(j, key);
  if (!v) return fallback;
  if (!v->is_string()) ctx.Fail(std::string("'") + key + "' must be text, got " + v->type_name());
  return v->get<std::string>();
}

// Touches just the properties whose keys are present. That lets the same code serve new objects,
// clones and overrides: a key left out keeps the value the object already has.
void ApplyObjectProps(GameObject* go, const json& j, Context& ctx) {
  if (j.contains("name")) go->SetName(TextKey(j, "name", "", ctx));
  if (const json* found = Member(j, "layer")) {
    const json& l = *found;
    // Starting from -1 sends values of a wrong kind to the range check below: true or 2.5 matches
    // neither branch and is refused just as 32 is. Layers 0 to 31 are accepted.
    long long layer = -1;
    if (l.is_number_integer())
      layer = l.get<long long>();
    else if (l.is_string())
      layer = SceneRuntime::Get().LayerByName(l.get<std::string>());
    if (layer < 0 || layer > 31) ctx.Fail("unknown layer " + l.dump());
    go->SetLayer(static_cast<int>(layer));
  }
  if (const json* active = Member(j, "active")) {
    if (!active->is_boolean()) ctx.Fail("'active' must be true or false");
    go->SetActive(active->get<bool>());
  }
  Transform* t = go->transform();
  if (const json* position = Member(j, "position")) {
    Vec3 p;
    // Writes three floats in a row starting at x, so this depends on x, y and z lying next to each
    // other in Vec3.
    LoadFloats(&p.x, 3, *position, ctx);
    t->SetLocalPosition(p);
  }
  if (const json* rotation = Member(j, "rotation")) {
    Quat q;
    FieldCodec<Quat>::Load(q, *rotation, ctx);
    t->SetLocalRotation(q);
  }
  if (const json* scale = Member(j, "scale")) {
    Vec3 s;
    LoadFloats(&s.x, 3, *scale, ctx);
    t->SetLocalScale(s);
  }
}

// Sets the fields named in the document and leaves the others at their current values. The pointer
// must be to the described type itself, as returned by the descriptor's conversion functions, not
// a plain base pointer. Reserved keys are those the caller reads on its own.
void LoadFields(void* self, const TypeDesc& type, const json& j, Context& ctx,
                std::initializer_list<const char*> reserved) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skip = false;
    for (const char* r : reserved) skip |= it.key() == r;
    if (skip) continue;
    const FieldDesc* f = type.FindField(it.key());
    // Noted before the descriptor is checked, so that the error for an unknown field also names
    // it.
    ctx.where().field = it.key();
    if (!f) ctx.Fail("unknown field of " + type.name);
    f->load(self, it.value(), ctx);
  }
  ctx.where().field.clear();
}

// Creates the component first and fills it afterwards, so the field loaders write into an object
// already attached to its owner.
void LoadComponent(GameObject* go, const json& c, Context& ctx) {
  const json* typeKey = c.is_object() ? Member(c, "type") : nullptr;
  if (!typeKey || !typeKey->is_string()) ctx.Fail("each component needs a text \"type\"");
  const std::string& typeName = typeKey->get_ref<const std::string&>();
  ctx.where().component = typeName;
  const TypeDesc* type = Registry::Global().Find(typeName);
  // Components and assets share one registry, so finding the name is not enough: an asset type
  // must be refused here before an attempt to create it on an object.
  if (!type || type->isAsset) ctx.Fail("unknown component type");
  Component* comp = Registry::Global().Create(*type, go);
  if (const json* enabled = Member(c, "enabled")) {
    if (!enabled->is_boolean()) ctx.Fail("'enabled' must be true or false");
    // The key is accepted on components of other kinds too, but takes effect just on a Behaviour.
    if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(enabled->get<bool>());
  }
  LoadFields(type->fromComponent(comp), *type, c, ctx, {"type", "enabled"});
  ctx.where().component.clear();
}

// The index counts components of exactly this type, from 0, and skips the others. With components
// A, B, B, asking for B at index 1 passes A without counting it and returns the second B. An index
// past the end, or a negative one, gives null.
Component* FindComponentByType(GameObject* go, const TypeDesc* type, int index) {
  int seen = 0;
  for (const auto& c : go->Components()) {
    if (c->Type() == type && seen++ == index) return c.get();
  }
  return nullptr;
}

// Declared ahead because the two functions call each other: an object's contents include children,
// which are objects again.
GameObject* BuildObject(const json& j, Transform* parent, Scene* scene, Context& ctx,
                        const std::string& label);
GameObject* BuildContents(GameObject* go, const json& j, Scene* scene, Context& ctx,
                          const std::string& path, const std::string& parentPath);

// Applies the entries in list order, so a later one wins where two set the same value. Paths start
// at the given root, and an empty path means the root itself.
void ApplyOverrides(GameObject* root, const json& list, Context& ctx) {
  if (!list.is_array()) ctx.Fail("'overrides' must be a list");
  // A copy, since the place is rewritten for each entry and has to be rebuilt from the same start:
  // with "Car" here, an entry for "Body" reports errors at "Car/Body". The last line of the
  // function restores it.
  const std::string rootPath = ctx.where().object;
  for (const auto& o : list) {
    if (!o.is_object()) ctx.Fail("each override is an object");
    CheckKeys(o,
              {"object", "component", "index", "fields", "active", "position", "rotation", "scale",
               "name", "layer"},
              ctx, "override");
    const std::string path = TextKey(o, "object", "", ctx);
    GameObject* target = root;
    if (!path.empty()) {
      Transform* t = root->transform()->Find(path);
      if (!t) ctx.Fail("override names no object '" + path + "' in the template");
      target = t->gameObject();
    }
    ctx.where().object = rootPath + (path.empty() ? "" : "/" + path);
    ApplyObjectProps(target, o, ctx);
    if (o.contains("component")) {
      const std::string typeName = TextKey(o, "component", "", ctx);
      ctx.where().component = typeName;
      const TypeDesc* type = Registry::Global().Find(typeName);
      if (!type) ctx.Fail("unknown component type");
      if (o.contains("index") && !o["index"].is_number_integer())
        ctx.Fail("'index' must be a whole number");
      // Without an index the first component of the type is meant, which is the usual case of one
      // component per type on an object.
      Component* c = FindComponentByType(target, type, o.value("index", 0));
      if (!c) ctx.Fail("the object has no such component to override");
      if (o.contains("fields")) {
        if (!o["fields"].is_object()) ctx.Fail("'fields' must be an object");
        LoadFields(type->fromComponent(c), *type, o["fields"], ctx, {});
      }
      ctx.where().component.clear();
    } else if (o.contains("fields")) {
      ctx.Fail("'fields' needs a 'component'");
    }
  }
  ctx.where().object = rootPath;
}

// Runs before the document's own properties are applied, so position, rotation and scale are set
// as local values under the final parent. An object without a parent is moved only when it is not
// already in the wanted scene.
void Place(GameObject* go, Transform* parent, Scene* scene) {
  auto& rt = SceneRuntime::Get();
  if (parent) {
    go->transform()->SetParent(parent, false);
  } else if (go->GetScene() != scene) {
    rt.MoveToScene(go, scene);
  }
}

// Levels of objects below one another; the height of a tree of one object is 1.
int TreeHeight(const Transform* t) {
  int below = 0;
  for (int i = 0; i < t->ChildCount(); ++i) below = std::max(below, TreeHeight(t->GetChild(i)));
  return below + 1;
}

// Counts an object level being built; more than the content may nest is an error.
struct BuildDepth {
  // The check comes before the count goes up. If it throws, the destructor does not run for the
  // unfinished guard, and the counter is still right; once constructed, the guard lowers it again
  // even when building ends in an exception.
  explicit BuildDepth(Context& ctx) {
    if (g_buildDepth >= ContentLoader::MaxDepth)
      ctx.Fail("objects nest deeper than " + std::to_string(ContentLoader::MaxDepth) + " levels");
    ++g_buildDepth;
  }
  ~BuildDepth() { --g_buildDepth; }
  BuildDepth(const BuildDepth&) = delete;
  BuildDepth& operator=(const BuildDepth&) = delete;
};

// `label` names the object in errors until its own name is known ("objects[2]").
GameObject* BuildObject(const json& j, Transform* parent, Scene* scene, Context& ctx,
                        const std::string& label) {
  // Kept by value because the shared place is overwritten below. It is handed on to
  // BuildContents(), which puts it back so that errors in a following sibling are not reported
  // under this object.
  const std::string parentPath = ctx.where().object;
  const auto pathOf = [&](const std::string& n) {
    return parentPath.empty() ? n : parentPath + "/" + n;
  };
  ctx.where().object = pathOf(label);
  if (!j.is_object()) ctx.Fail("each object is a JSON object");
  // An empty name is meaningful for a template: it keeps the name the clone brings along. A plain
  // object without a name is called "Object".
  const std::string name = TextKey(j, "name", j.contains("template") ? "" : "Object", ctx);
  if (!name.empty()) ctx.where().object = pathOf(name);
  if (j.contains("template")) {
    CheckKeys(j,
              {"template", "name", "layer", "active", "position", "rotation", "scale", "overrides",
               "components", "children"},
              ctx, "object");
    if (!j["template"].is_string()) ctx.Fail("'template' must be a file name");
    const std::string file = j["template"].get<std::string>();
    // Loaded before this level counts: the template's root takes this object's place.
    GameObject* tpl = ctx.Template(file);
    BuildDepth depth(ctx);
    // The count already includes this level, and the template's root occupies that same level,
    // hence the minus one. At count 3, a template of height 2 reaches level 3 - 1 + 2 = 4, and
    // that is what is compared with the bound.
    if (g_buildDepth - 1 + TreeHeight(tpl->transform()) > ContentLoader::MaxDepth)
      ctx.Fail("with template '" + file + "' objects nest deeper than " +
               std::to_string(ContentLoader::MaxDepth) + " levels");
    // Cloned without starting it: properties, added components, children and overrides are still
    // to come, and the function that began the build starts the whole tree when it is complete.
    GameObject* go = ContentLoader::Clone(tpl, nullptr, scene, false);
    Place(go, parent, scene);
    return BuildContents(go, j, scene, ctx, pathOf(name.empty() ? go->Name() : name), parentPath);
  }
  // The list lacks "overrides", so giving them on an object without a template is an error here
  // and not a silent no-op.
  CheckKeys(j,
            {"name", "layer", "active", "position", "rotation", "scale", "components", "children"},
            ctx, "object");
  if (QuitSignal::Raised()) throw LoadCancelled();  // a quit need not wait for the whole scene
  BuildDepth depth(ctx);
  GameObject* go = GameObject::Create(name, scene);
  Place(go, parent, scene);
  return BuildContents(go, j, scene, ctx, pathOf(name), parentPath);
}

// The order matters. Children attach to an object that is already placed and named, and overrides
// come last, so their paths can also reach components and children added by this same document on
// top of the template's.
GameObject* BuildContents(GameObject* go, const json& j, Scene* scene, Context& ctx,
                          const std::string& path, const std::string& parentPath) {
  ctx.where().object = path;
  ApplyObjectProps(go, j, ctx);
  if (const json* components = Member(j, "components")) {
    if (!components->is_array()) ctx.Fail("'components' must be a list");
    for (const auto& c : *components) LoadComponent(go, c, ctx);
  }
  if (const json* found = Member(j, "children")) {
    if (!found->is_array()) ctx.Fail("'children' must be a list");
    const json& children = *found;
    for (size_t i = 0; i < children.size(); ++i)
      BuildObject(children[i], go->transform(), scene, ctx, "children[" + std::to_string(i) + "]");
  }
  if (const json* overrides = Member(j, "overrides")) ApplyOverrides(go, *overrides, ctx);
  ctx.where().object = parentPath;
  return go;
}

// Starts a tree only when it would really be active: its own flag is set and its parent, if it has
// one, is active all the way up. Otherwise nothing is started here.
void StartTree(GameObject* go) {
  auto& rt = SceneRuntime::Get();
  const Transform* p = go->transform()->Parent();
  if (go->ActiveSelf() && (!p || p->gameObject()->ActiveInHierarchy())) rt.ActivateTree(go);
}

// Runs one file's build; a value of an unexpected JSON kind that slipped past the
// checks still becomes a content error at the place being read.
template <class F>
void Guarded(Context& ctx, F&& build) {
  // The place in the context is set and cleared by ordinary statements, not by destructors, so
  // after an exception has unwound the builders it still names the value that was being read.
  try {
    build();
  } catch (const json::exception& e) {
    ctx.Fail(std::string("unexpected kind of value (") + e.what() + ")");
  }
}

// Marks a file as being built for as long as the guard lives. If a.json needs b.json and that
// needs a.json, the second request finds the name in the list and throws instead of recursing.
// Guards nest strictly, so removing the last entry removes this one's own; a throwing constructor
// has added nothing.
struct LoadingGuard {
  explicit LoadingGuard(const std::string& f) {
    for (const auto& l : g_loading)
      if (l == f) throw ContentError(f + ": includes itself (through templates or assets)");
    g_loading.push_back(f);
  }
  ~LoadingGuard() { g_loading.pop_back(); }
};

}  // namespace

// ---------------------------------------------------------------- public

namespace {
// Builds a file's document in one pass over its text, in the manner of the parser's own
// builder, and refuses on the way nesting deeper than the bound (copying, comparing and
// printing a document recurse, so every later walk stays off the end of the stack) and a
// key given twice in one object (the parser would keep the last silently: a second
// "objects" empties a scene). Texts and keys move into the document, never copied.
class JsonBuilder : public json::json_sax_t {
 public:
  // A callback that returns false makes the parser stop. The reason is left here for ParseJson(),
  // which chooses the message by it.
  enum class Fault { None, Syntax, TooDeep, Twice };
  Fault fault = Fault::None;
  std::string detail;  // the parser's message, or the key given twice
  json root;

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(json::number_integer_t v) override { return Value(v); }
  bool number_unsigned(json::number_unsigned_t v) override { return Value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) override { return Value(v); }
  bool string(json::string_t& v) override { return Value(std::move(v)); }
  bool binary(json::binary_t& v) override { return Value(json::binary(std::move(v))); }
  bool start_object(std::size_t) override {
    if (QuitSignal::Raised()) throw LoadCancelled();
    if (!Open()) return false;
    _open.push_back(Put(json::value_t::object));
    return true;
  }
  bool key(json::string_t& k) override {
    // Adds the member at once with a null value and remembers its address; the value that follows
    // is written there. Insertion also reveals a repeated key without a separate search.
    auto& members = _open.back()->get_ref<json::object_t&>();
    const auto [at, added] = members.try_emplace(std::move(k));
    if (!added) {
      fault = Fault::Twice;
      detail = at->first;
      return false;
    }
    _slot = &at->second;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    if (!Open()) return false;
    _open.push_back(Put(json::value_t::array));
    return true;
  }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const json::exception& e) override {
    fault = Fault::Syntax;
    detail = e.what();
    return false;
  }

 private:
  template <class V>
  bool Value(V&& v) {
    Put(std::forward<V>(v));
    return true;
  }
  // Places a value where the document is: the root, the next element of the open list,
  // or under the key just read in the open object.
  template <class V>
  json* Put(V&& v) {
    if (_open.empty()) {
      // Parentheses, not braces: with this library a braced value could be taken as a list holding
      // that value.
      root = json(std::forward<V>(v));
      return &root;
    }
    json& into = *_open.back();
    if (into.is_array()) {
      into.emplace_back(std::forward<V>(v));
      return &into.back();
    }
    *_slot = json(std::forward<V>(v));
    return _slot;
  }
  // Asked before the new level is pushed, so the number of open lists and objects can reach the
  // bound but not pass it.
  bool Open() {
    if (static_cast<int>(_open.size()) < ContentLoader::MaxJsonDepth) return true;
    fault = Fault::TooDeep;
    return false;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }
  // The addresses stay good because only the innermost container is added to. A list may move its
  // elements when it grows, but by then the child that was open inside it has been closed and
  // popped.
  std::vector<json*> _open;  // the lists and objects being filled, innermost last
  json* _slot = nullptr;     // the open object's member named by the last key
};

bool Space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// A quick reading of documents written as the shipped files are: ASCII text without
// escapes, whole numbers of up to 18 digits, no key twice, nesting within the bound. It
// builds the same document as the parser would (the same kinds of numbers, floats rounded
// alike), in a fraction of its time, and gives up on anything else, leaving the verdict
// and its message to the parser. Nesting is kept on a list, never on the stack.
class QuickJson {
 public:
  // Keeps pointers into the caller's text without copying it, so the text must outlive the reader.
  explicit QuickJson(const std::string& text) : _p(text.data()), _end(text.data() + text.size()) {}

  // After the first value, each turn looks at the innermost open container and either closes it or
  // reads one entry. For [1,2] the turns read 1, then the comma and 2, then the closing bracket. A
  // false result leaves a half-filled document, which the caller has to discard.
  bool Parse(json& root) {
    std::vector<json*> open;
    SkipSpace();
    if (!Value(root, open)) return false;
    while (!open.empty()) {
      json& into = *open.back();
      const bool object = into.is_object();
      SkipSpace();
      if (_p == _end) return false;
      if (*_p == (object ? '}' : ']')) {
        ++_p;
        open.pop_back();
        continue;
      }
      // A container that already holds something needs a comma before its next entry. A trailing
      // comma is refused without a special check, because a closing bracket is neither a value nor
      // a key.
      if (!into.empty()) {
        if (*_p != ',') return false;
        ++_p;
        SkipSpace();
      }
      json* slot = nullptr;
      if (object) {
        std::string key;
        if (!Text(key)) return false;
        SkipSpace();
        if (_p == _end || *_p != ':') return false;
        ++_p;
        SkipSpace();
        const auto [at, added] = into.get_ref<json::object_t&>().try_emplace(std::move(key));
        if (!added) return false;
        slot = &at->second;
      } else {
        auto& items = into.get_ref<json::array_t&>();
        // Growing the list can move earlier items, but those are finished and no longer on the
        // open list, so no address in use is lost.
        slot = &items.emplace_back();
      }
      if (!Value(*slot, open)) return false;
    }
    SkipSpace();
    // Anything but blanks after the document makes the reading fail, so two documents in one text
    // are not taken for the first.
    return _p == _end;
  }

 private:
  void SkipSpace() {
    while (_p < _end && Space(*_p)) ++_p;
  }
  // Reads one value into `v`; a list or object is opened (pushed on `open`) and filled
  // by the caller.
  bool Value(json& v, std::vector<json*>& open) {
    if (_p == _end) return false;
    switch (*_p) {
      case '{':
        if (QuitSignal::Raised()) throw LoadCancelled();
        [[fallthrough]];
      case '[':
        if (static_cast<int>(open.size()) >= ContentLoader::MaxJsonDepth) return false;
        v = json(*_p == '{' ? json::value_t::object : json::value_t::array);
        // Most lists are points and colours: room for four at once, not grown thrice.
        if (*_p == '[') v.get_ref<json::array_t&>().reserve(4);
        ++_p;
        open.push_back(&v);
        return true;
      case '"': {
        std::string text;
        if (!Text(text)) return false;
        v = std::move(text);
        return true;
      }
      case 't':
        return Word("true", json(true), v);
      case 'f':
        return Word("false", json(false), v);
      case 'n':
        return Word("null", json(nullptr), v);
      default:
        return Number(v);
    }
  }
  // Accepts plain printable text and gives up at a backslash, a control character or a byte
  // outside ASCII. The content can then be copied in one piece, with no decoding or checking of
  // encodings.
  bool Text(std::string& out) {
    if (_p == _end || *_p != '"') return false;
    const char* const start = ++_p;
    while (_p < _end) {
      const auto c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        out.assign(start, _p);
        ++_p;
        return true;
      }
      if (c == '\\' || c < 0x20 || c >= 0x80) return false;
      ++_p;
    }
    return false;
  }
  // Compares just the length of the word. In "truex" the word is accepted and the leftover x is
  // refused by Parse(), which expects a comma, a closing bracket or the end there.
  bool Word(std::string_view word, json value, json& v) {
    if (static_cast<std::size_t>(_end - _p) < word.size() ||
        std::string_view(_p, word.size()) != word)
      return false;
    _p += word.size();
    v = std::move(value);
    return true;
  }
  // Follows the JSON grammar by hand before converting, because the conversion functions accept a
  // different set of forms. A leading zero ends the whole part, so "01" is read as 0 and the
  // remaining 1 makes Parse() fail.
  bool Number(json& v) {
    const char* const start = _p;
    const char* q = _p;
    if (q < _end && *q == '-') ++q;
    if (q == _end || !Digit(*q)) return false;
    if (*q == '0') {
      ++q;
    } else {
      while (q < _end && Digit(*q)) ++q;
    }
    bool whole = true;
    if (q < _end && *q == '.') {
      ++q;
      if (q == _end || !Digit(*q)) return false;
      while (q < _end && Digit(*q)) ++q;
      whole = false;
    }
    if (q < _end && (*q == 'e' || *q == 'E')) {
      ++q;
      if (q < _end && (*q == '+' || *q == '-')) ++q;
      if (q == _end || !Digit(*q)) return false;
      while (q < _end && Digit(*q)) ++q;
      whole = false;
    }
    if (whole) {
      // The length includes a minus sign. Eighteen nines still fit a 64-bit signed number, so the
      // conversion below cannot overflow.
      if (q - start > 18) return false;  // near the ends of the range the parser decides
      long long x = 0;
      if (std::from_chars(start, q, x).ptr != q) return false;
      // As the parser: whole numbers with a sign are signed, without one unsigned.
      if (*start == '-')
        v = static_cast<json::number_integer_t>(x);
      else
        v = static_cast<json::number_unsigned_t>(x);
    } else {
      double x = 0.0;
      // A value beyond the range of double, such as 1e999, is passed on to the parser and not
      // stored as infinity.
      if (!ReadFloat(start, q, x) || !std::isfinite(x)) return false;
      v = x;
    }
    _p = q;
    return true;
  }

  // A float rounded as the parser's strtod does (both are exact), where the standard
  // library can; otherwise through strtod itself.
  static bool ReadFloat(const char* from, const char* to, double& x) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(from, to, x);
    return r.ec == std::errc() && r.ptr == to;
#else
    // The function strtod needs a terminated string, and the number sits in the middle of the
    // text, so it is copied. One that does not fit the buffer is left to the parser.
    char text[64];
    const auto n = static_cast<std::size_t>(to - from);
    if (n >= sizeof text) return false;
    std::memcpy(text, from, n);
    text[n] = '\0';
    char* end = nullptr;
    // Cleared first because strtod sets it on a range error but does not reset it on success; an
    // older error would be mistaken for a new one.
    errno = 0;
    x = std::strtod(text, &end);
    return errno == 0 && end == text + n;
#endif
  }

  const char* _p;
  const char* const _end;
};
}  // namespace

// The file name serves the messages only. Failure of the quick reader is not an error in itself:
// the text is read again from the start, and that second reading decides.
json ContentLoader::ParseJson(const std::string& text, const std::string& file) {
  json quick;
  if (QuickJson(text).Parse(quick)) return quick;
  JsonBuilder builder;
  if (!json::sax_parse(text, &builder)) {
    switch (builder.fault) {
      case JsonBuilder::Fault::TooDeep:
        throw ContentError(file + ": nests deeper than " + std::to_string(MaxJsonDepth) +
                           " levels");
      case JsonBuilder::Fault::Twice:
        throw ContentError(file + ": key '" + builder.detail + "' given twice in one object");
      default:
        throw ContentError(file + ": not valid JSON: " + builder.detail);
    }
  }
  // The move is written out because a member of a local object is not moved automatically on
  // return, and the whole document would be copied.
  return std::move(builder.root);
}

json ContentLoader::ReadJson(const std::string& file) {
  return ParseJson(PlainFile::ReadNamed(ContentPath(file), file, PlainFile::MaxContentBytes), file);
}

// Works in three phases: build the roots, run the fix-ups, start the trees. Since the fix-ups wait
// for the last root, an object may refer to one that appears later in the file.
void ContentLoader::Build(Scene* scene, const json& doc, const std::string& file) {
  Where w;
  w.file = file;
  w.scene = scene;
  Context ctx(w);
  if (!doc.is_object()) ctx.Fail("a scene file is a JSON object with \"objects\"");
  CheckKeys(doc, {"objects", "name"}, ctx, "scene");
  // Presence is tested first because indexing a constant JSON object with a missing key is
  // undefined in this library.
  if (!doc.contains("objects") || !doc["objects"].is_array())
    ctx.Fail("\"objects\" must be a list");
  std::vector<GameObject*> roots;
  Guarded(ctx, [&] {
    SceneRuntime::SuppressLifecycle quiet;
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
      roots.push_back(
          BuildObject(objects[i], nullptr, scene, ctx, "objects[" + std::to_string(i) + "]"));
    ctx.RunDeferred();
  });
  // This comes after the block that suppresses lifecycle calls has ended. Whether a root is alive
  // is asked just before its own start, so one destroyed in the meantime is passed over.
  for (GameObject* r : roots)
    if (r->IsAlive()) StartTree(r);
}

GameObject* ContentLoader::BuildObjectJson(Scene* scene, const std::string& text,
                                           const std::string& name) {
  const json j = ParseJson(text, name);
  Where w;
  w.file = name;
  w.scene = scene;
  Context ctx(w);
  GameObject* go = nullptr;
  Guarded(ctx, [&] {
    SceneRuntime::SuppressLifecycle quiet;
    go = BuildObject(j, nullptr, scene, ctx, "(root)");
    // Set after the build, when the root is known. From here on it takes precedence over the
    // scene, so deferred references resolve inside the new object and not among the scene's roots.
    ctx.where().scopeRoot = go;
    ctx.RunDeferred();
  });
  StartTree(go);
  return go;
}

// Builds the file once and returns the shared original, not a copy; callers that want an object of
// their own pass it to Clone(). It is not started, as it serves as a pattern.
GameObject* ContentLoader::Template(const std::string& file) {
  auto it = g_templates.find(file);
  if (it != g_templates.end() && it->second->IsAlive()) return it->second;
  LoadingGuard guard(file);
  const json doc = ReadJson(file);
  Scene* store = SceneRuntime::Get().TemplateScene();
  Where w;
  w.file = file;
  Context ctx(w);
  GameObject* root = nullptr;
  Guarded(ctx, [&] {
    SceneRuntime::SuppressLifecycle quiet;
    // References inside a template start at its root: "" is the root, "Body" a child.
    root = BuildObject(doc, nullptr, store, ctx, "(root)");
    ctx.where().scopeRoot = root;
    ctx.RunDeferred();
  });
  // Recorded only after the fix-ups have succeeded, so a file that failed is not cached and can be
  // tried again. The assignment also replaces an entry whose object has died.
  g_templates[file] = root;
  return root;
}

// Returns the same instance to everyone who names the file, so a change made through one reference
// is seen through the others.
std::shared_ptr<Asset> ContentLoader::LoadAsset(const std::string& file, std::type_index type) {
  auto it = g_assets.find(file);
  if (it != g_assets.end()) return it->second;
  LoadingGuard guard(file);
  const json doc = ReadJson(file);
  Where w;
  w.file = file;
  Context ctx(w);
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
    ctx.Fail("an asset file is a JSON object with a text \"type\"");
  const std::string typeName = doc["type"].get<std::string>();
  const TypeDesc* desc = Registry::Global().Find(typeName);
  if (!desc || !desc->isAsset) ctx.Fail("unknown asset type '" + typeName + "'");
  const TypeDesc* wanted = Registry::Global().Find(type);
  if (wanted && wanted != desc) {
    // The field may want a base type; the codec checks the cast.
  }
  std::shared_ptr<Asset> asset = desc->makeAsset();
  asset->_assetPath = file;
  // An asset has no component, so its type name takes that slot in error messages.
  ctx.where().component = typeName;
  Guarded(ctx, [&] {
    LoadFields(desc->fromAsset(asset.get()), *desc, doc, ctx, {"type"});
    ctx.RunDeferred();
  });
  // Stored last, so an asset whose fields failed to load does not enter the cache.
  g_assets[file] = asset;
  return asset;
}

// Copies in two passes. The first creates the objects and components and notes which copy belongs
// to which original; the second copies the fields. The map handed to a field's copy function is
// therefore complete, even for objects that come later in the tree.
GameObject* ContentLoader::Clone(const GameObject* original, Transform* parent, Scene* scene,
                                 bool startLifecycle) {
  auto& rt = SceneRuntime::Get();
  // Without a scene the copy goes to its parent's scene, or to the active one when there is no
  // parent either.
  if (!scene) scene = parent ? parent->gameObject()->GetScene() : rt.active;
  CloneContext map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* copy;
  {
    SceneRuntime::SuppressLifecycle quiet;
    // Held in a std::function because a lambda has no name of its own by which to call itself for
    // the children.
    std::function<GameObject*(const GameObject*, Transform*)> copyTree =
        [&](const GameObject* src, Transform* into) -> GameObject* {
      GameObject* dst = GameObject::Create(src->Name(), scene);
      if (into) dst->transform()->SetParent(into, false);
      dst->SetLayer(src->Layer());
      dst->SetActive(src->ActiveSelf());
      Transform* st = src->transform();
      Transform* dt = dst->transform();
      dt->SetLocalPosition(st->LocalPosition());
      dt->SetLocalRotation(st->LocalRotation());
      dt->SetLocalScale(st->LocalScale());
      map.map[src] = dst;
      map.map[st] = dt;
      for (const auto& c : src->Components()) {
        // The new object already has its transform, whose values and map entry were handled above;
        // creating it again would give the copy a second one.
        if (c.get() == st) continue;
        const TypeDesc* type = c->Type();
        if (!type)
          throw ContentError("cannot copy '" + st->Path() +
                             "': it holds a component of an unregistered type");
        Component* nc = Registry::Global().Create(*type, dst);
        // The copy is created from the same type descriptor, so when the original is a Behaviour
        // the new component is one too and needs no test of its own.
        if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
          static_cast<Behaviour*>(nc)->SetEnabled(sb->Enabled());
        map.map[c.get()] = nc;
        pairs.emplace_back(c.get(), nc);
      }
      for (int i = 0; i < st->ChildCount(); ++i) copyTree(st->GetChild(i)->gameObject(), dt);
      return dst;
    };
    copy = copyTree(original, nullptr);
    for (auto& [src, dst] : pairs) {
      const TypeDesc* type = src->Type();
      void* d = type->fromComponent(dst);
      // The conversion takes a non-constant pointer, so the constness is cast away for the call;
      // the result is held as constant again and is only read from.
      const void* s = type->fromComponent(const_cast<Component*>(src));
      for (const auto& f : type->fields) f.copy(d, s, map);
    }
    if (parent) copy->transform()->SetParent(parent, false);
  }
  // Copies placed among the templates are patterns themselves and stay unstarted, whatever the
  // caller asked for.
  if (startLifecycle && scene != rt.TemplateScene()) StartTree(copy);
  return copy;
}

// Forgets the entries without destroying the template objects. Assets still referenced elsewhere
// live on, but the next request for the same file loads a new instance.
void ContentLoader::Reset() {
  g_templates.clear();
  g_assets.clear();
  g_loading.clear();
}

// ---------------------------------------------------------------- field helpers

void LoadFloats(float* out, int n, const json& j, LoadContext& ctx) {
  // The count must match exactly, so a missing coordinate is reported and not filled with zero.
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    ctx.Fail("expected a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) ctx.Fail("expected numbers");
    const double x = j[static_cast<size_t>(i)].get<double>();
    // Written as a negated comparison so that a NaN, for which comparisons are false, is refused
    // as well. A value such as 1e39 fits a double but not a float, and is stopped before the
    // narrowing below.
    if (!(std::abs(x) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
    out[i] = static_cast<float>(x);
  }
}

// The number of elements decides the meaning: three are Euler angles, four a quaternion.
void FieldCodec<Quat>::Load(Quat& v, const json& j, LoadContext& ctx) {
  if (j.is_array() && j.size() == 3) {
    Vec3 e;
    LoadFloats(&e.x, 3, j, ctx);
    v = EulerToQuat(e);
    return;
  }
  if (j.is_array() && j.size() == 4) {
    float q[4];
    LoadFloats(q, 4, j, ctx);
    // The file lists x, y, z, w while the constructor takes w first. The list [0, 0, 0, 2] gives w
    // = 2 with length 2, and the division below turns it into w = 1, so authored values need not
    // have unit length.
    Quat r(q[3], q[0], q[1], q[2]);
    const float len = glm::length(r);
    if (len < 1e-6f) ctx.Fail("a rotation of length 0");
    v = r / len;
    return;
  }
  ctx.Fail("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
}

void FieldCodec<Color>::Load(Color& v, const json& j, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is checked because sscanf ignores text after the last match. "#ff8000" gives 255,
    // 128 and 0, stored as 1, about 0.502 and 0; the alpha keeps its starting value of 255 and
    // becomes 1.
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // With three numbers the alpha stays 1. Numbers in a list are not limited to the range 0 to 1,
    // unlike the text form, which cannot go beyond it.
    float c[4] = {1, 1, 1, 1};
    LoadFloats(c, static_cast<int>(j.size()), j, ctx);
    v = {c[0], c[1], c[2], c[3]};
    return;
  }
  ctx.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\"");
}

// A leading @ names a template file, optionally followed by # and a path inside it. In
// "@car.json#Body" the # is at position 9, so the 8 characters after the @ are the file and the
// rest is "Body". The result is the shared template object, not a clone. Other text is a path in
// the current scope.
GameObject* ResolveObjectReference(const std::string& ref, LoadContext& ctx) {
  if (!ref.empty() && ref[0] == '@') {
    const size_t hash = ref.find('#');
    const std::string file =
        ref.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
    GameObject* root = ctx.Template(file);
    if (hash == std::string::npos) return root;
    Transform* t = root->transform()->Find(ref.substr(hash + 1));
    if (!t) ctx.Fail("template '" + file + "' has no object '" + ref.substr(hash + 1) + "'");
    return t->gameObject();
  }
  GameObject* go = ctx.FindObject(ref);
  if (!go) ctx.Fail("no object '" + ref + "'");
  return go;
}

// The given function returns null for a component of another kind, so the first match in component
// order is returned. The result is that function's own pointer, which need not equal the address
// of the component base.
void* FindComponentOn(GameObject* go, void* (*cast)(Component*)) {
  for (const auto& c : go->Components())
    if (void* p = cast(c.get())) return p;
  return nullptr;
}

// A component is written as the path of its object, so the component itself cannot be told from
// the text. A null pointer passes both casts as null and gives an empty text.
std::string ObjectReferencePath(const Object* o) {
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go->transform()->Path();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->transform()->Path();
  return "";
}

// Finds the first component of the exact type on the object and then checks the method's signature
// against the event's. The component is returned through target, and takesArgs tells the caller
// how the method is to be called.
const MethodDesc* BindSceneMethod(LoadContext& ctx, const std::string& component,
                                  const std::string& method, std::type_index signature,
                                  bool& takesArgs, Component*& target, GameObject* go) {
  const TypeDesc* type = ctx.FindType(component);
  if (!type || type->isAsset)
    ctx.Fail("event binding names unknown component type '" + component + "'");
  target = nullptr;
  for (const auto& c : go->Components()) {
    if (c->Type() == type) {
      target = c.get();
      break;
    }
  }
  if (!target) ctx.Fail("object '" + go->transform()->Path() + "' has no " + component);
  const MethodDesc* m = type->FindMethod(method);
  if (!m) ctx.Fail("unknown method '" + method + "' of " + component);
  // The event's own signature is tried first, then one without arguments, so a plain method can be
  // bound to an event that carries values. If the event itself has no arguments, the first test
  // matches and takesArgs is true.
  if (m->signature == signature)
    takesArgs = true;
  else if (m->signature == std::type_index(typeid(void())))
    takesArgs = false;
  else
    ctx.Fail("method '" + method + "' of " + component + " takes other arguments");
  return m;
}
