#include "platform/content/ContentLoader.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/scene/SceneRuntime.h"

using nlohmann::json;

namespace {

std::map<std::string, GameObject*> g_templates;
std::map<std::string, std::shared_ptr<Asset>> g_assets;
std::vector<std::string> g_loading;  // files being built, to catch cycles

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

class Context final : public LoadContext {
 public:
  explicit Context(Where w) : _w(std::move(w)) {}

  [[noreturn]] void Fail(const std::string& message) const override {
    std::string m = _w.file;
    if (!_w.object.empty()) m += ": object '" + _w.object + "'";
    if (!_w.component.empty()) m += ", component '" + _w.component + "'";
    if (!_w.field.empty()) m += ", field '" + _w.field + "'";
    throw ContentError(m + ": " + message);
  }
  void Defer(std::function<void(LoadContext&)> fixup) override {
    _deferred.push_back({_w, std::move(fixup)});
  }
  GameObject* FindObject(const std::string& path) override {
    if (_w.scopeRoot) {
      if (path.empty() || path == ".") return _w.scopeRoot;
      Transform* t = _w.scopeRoot->transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    }
    if (_w.scene) return _w.scene->Find(path);
    Fail("an asset cannot point at a scene object ('" + path + "'); use \"@template.json\"");
  }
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
  void RunDeferred() {
    // Fix-ups may add more (an event binding inside a list, say): run until none left.
    for (size_t i = 0; i < _deferred.size(); ++i) {
      auto d = std::move(_deferred[i]);
      Where w = d.where;
      w.scopeRoot = _w.scopeRoot;  // the scope is known only once the tree is built
      w.scene = _w.scene;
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

void CheckKeys(const json& j, std::initializer_list<const char*> allowed, Context& ctx,
               const char* what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok |= it.key() == a;
    if (!ok) ctx.Fail(std::string("unknown ") + what + " key '" + it.key() + "'");
  }
}

void ApplyObjectProps(GameObject* go, const json& j, Context& ctx) {
  if (j.contains("name")) {
    if (!j["name"].is_string()) ctx.Fail("'name' must be text");
    go->SetName(j["name"].get<std::string>());
  }
  if (j.contains("layer")) {
    const json& l = j["layer"];
    int layer = -1;
    if (l.is_number_integer()) layer = l.get<int>();
    else if (l.is_string()) layer = SceneRuntime::Get().LayerByName(l.get<std::string>());
    if (layer < 0 || layer > 31) ctx.Fail("unknown layer " + l.dump());
    go->SetLayer(layer);
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) ctx.Fail("'active' must be true or false");
    go->SetActive(j["active"].get<bool>());
  }
  Transform* t = go->transform();
  if (j.contains("position")) {
    Vec3 p;
    LoadFloats(&p.x, 3, j["position"], ctx);
    t->SetLocalPosition(p);
  }
  if (j.contains("rotation")) {
    Quat q;
    FieldCodec<Quat>::Load(q, j["rotation"], ctx);
    t->SetLocalRotation(q);
  }
  if (j.contains("scale")) {
    Vec3 s;
    LoadFloats(&s.x, 3, j["scale"], ctx);
    t->SetLocalScale(s);
  }
}

void LoadFields(void* self, const TypeDesc& type, const json& j, Context& ctx,
                std::initializer_list<const char*> reserved) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skip = false;
    for (const char* r : reserved) skip |= it.key() == r;
    if (skip) continue;
    const FieldDesc* f = type.FindField(it.key());
    ctx.where().field = it.key();
    if (!f) ctx.Fail("unknown field of " + type.name);
    f->load(self, it.value(), ctx);
  }
  ctx.where().field.clear();
}

void LoadComponent(GameObject* go, const json& c, Context& ctx) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    ctx.Fail("each component needs a text \"type\"");
  const std::string typeName = c["type"].get<std::string>();
  ctx.where().component = typeName;
  const TypeDesc* type = Registry::Global().Find(typeName);
  if (!type || type->isAsset) ctx.Fail("unknown component type");
  Component* comp = Registry::Global().Create(*type, go);
  if (c.contains("enabled")) {
    if (!c["enabled"].is_boolean()) ctx.Fail("'enabled' must be true or false");
    if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(c["enabled"].get<bool>());
  }
  LoadFields(type->fromComponent(comp), *type, c, ctx, {"type", "enabled"});
  ctx.where().component.clear();
}

Component* FindComponentByType(GameObject* go, const TypeDesc* type, int index) {
  int seen = 0;
  for (const auto& c : go->Components()) {
    if (c->Type() == type && seen++ == index) return c.get();
  }
  return nullptr;
}

GameObject* BuildObject(const json& j, Transform* parent, Scene* scene, Context& ctx);

void ApplyOverrides(GameObject* root, const json& list, Context& ctx) {
  if (!list.is_array()) ctx.Fail("'overrides' must be a list");
  const std::string rootPath = ctx.where().object;
  for (const auto& o : list) {
    if (!o.is_object()) ctx.Fail("each override is an object");
    CheckKeys(o, {"object", "component", "index", "fields", "active", "position", "rotation",
                  "scale", "name", "layer"},
              ctx, "override");
    const std::string path = o.value("object", std::string());
    GameObject* target = root;
    if (!path.empty()) {
      Transform* t = root->transform()->Find(path);
      if (!t) ctx.Fail("override names no object '" + path + "' in the template");
      target = t->gameObject();
    }
    ctx.where().object = rootPath + (path.empty() ? "" : "/" + path);
    ApplyObjectProps(target, o, ctx);
    if (o.contains("component")) {
      const std::string typeName = o["component"].get<std::string>();
      ctx.where().component = typeName;
      const TypeDesc* type = Registry::Global().Find(typeName);
      if (!type) ctx.Fail("unknown component type");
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

void Place(GameObject* go, Transform* parent, Scene* scene) {
  auto& rt = SceneRuntime::Get();
  if (parent) {
    go->transform()->SetParent(parent, false);
  } else if (go->GetScene() != scene) {
    rt.MoveToScene(go, scene);
  }
}

GameObject* BuildObject(const json& j, Transform* parent, Scene* scene, Context& ctx) {
  if (!j.is_object()) ctx.Fail("each object is a JSON object");
  const std::string parentPath = ctx.where().object;
  const std::string name = j.value("name", std::string(j.contains("template") ? "" : "Object"));
  GameObject* go = nullptr;
  if (j.contains("template")) {
    CheckKeys(j, {"template", "name", "layer", "active", "position", "rotation", "scale",
                  "overrides", "components", "children"},
              ctx, "object");
    if (!j["template"].is_string()) ctx.Fail("'template' must be a file name");
    GameObject* tpl = ctx.Template(j["template"].get<std::string>());
    go = ContentLoader::Clone(tpl, nullptr, scene, false);
    Place(go, parent, scene);
  } else {
    CheckKeys(j, {"name", "layer", "active", "position", "rotation", "scale", "components",
                  "children"},
              ctx, "object");
    go = GameObject::Create(name, scene);
    Place(go, parent, scene);
  }
  ctx.where().object = parentPath.empty() ? (name.empty() ? go->Name() : name)
                                          : parentPath + "/" + (name.empty() ? go->Name() : name);
  ApplyObjectProps(go, j, ctx);
  if (j.contains("components")) {
    if (!j["components"].is_array()) ctx.Fail("'components' must be a list");
    for (const auto& c : j["components"]) LoadComponent(go, c, ctx);
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) ctx.Fail("'children' must be a list");
    for (const auto& c : j["children"]) BuildObject(c, go->transform(), scene, ctx);
  }
  if (j.contains("overrides")) ApplyOverrides(go, j["overrides"], ctx);
  ctx.where().object = parentPath;
  return go;
}

void StartTree(GameObject* go) {
  auto& rt = SceneRuntime::Get();
  const Transform* p = go->transform()->Parent();
  if (go->ActiveSelf() && (!p || p->gameObject()->ActiveInHierarchy())) rt.ActivateTree(go);
}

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

json ContentLoader::ReadJson(const std::string& file) {
  std::ifstream in(ContentPath(file), std::ios::binary);
  if (!in) throw ContentError(file + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return json::parse(ss.str());
  } catch (const std::exception& e) {
    throw ContentError(file + ": not valid JSON: " + e.what());
  }
}

void ContentLoader::Build(Scene* scene, const json& doc, const std::string& file) {
  Where w;
  w.file = file;
  w.scene = scene;
  Context ctx(w);
  if (!doc.is_object()) ctx.Fail("a scene file is a JSON object with \"objects\"");
  CheckKeys(doc, {"objects", "name"}, ctx, "scene");
  if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("\"objects\" must be a list");
  std::vector<GameObject*> roots;
  {
    SceneRuntime::SuppressLifecycle quiet;
    for (const auto& o : doc["objects"]) roots.push_back(BuildObject(o, nullptr, scene, ctx));
    ctx.RunDeferred();
  }
  for (GameObject* r : roots)
    if (r->IsAlive()) StartTree(r);
}

GameObject* ContentLoader::BuildObjectJson(Scene* scene, const std::string& text,
                                         const std::string& name) {
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    throw ContentError(name + ": not valid JSON: " + e.what());
  }
  Where w;
  w.file = name;
  w.scene = scene;
  Context ctx(w);
  GameObject* go;
  {
    SceneRuntime::SuppressLifecycle quiet;
    go = BuildObject(j, nullptr, scene, ctx);
    ctx.where().scopeRoot = go;
    ctx.RunDeferred();
  }
  StartTree(go);
  return go;
}

GameObject* ContentLoader::Template(const std::string& file) {
  auto it = g_templates.find(file);
  if (it != g_templates.end() && it->second->IsAlive()) return it->second;
  LoadingGuard guard(file);
  const json doc = ReadJson(file);
  Scene* store = SceneRuntime::Get().TemplateScene();
  Where w;
  w.file = file;
  Context ctx(w);
  GameObject* root;
  {
    SceneRuntime::SuppressLifecycle quiet;
    // References inside a template start at its root: "" is the root, "Body" a child.
    root = BuildObject(doc, nullptr, store, ctx);
    ctx.where().scopeRoot = root;
    ctx.RunDeferred();
  }
  g_templates[file] = root;
  return root;
}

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
  ctx.where().component = typeName;
  LoadFields(desc->fromAsset(asset.get()), *desc, doc, ctx, {"type"});
  ctx.RunDeferred();
  g_assets[file] = asset;
  return asset;
}

GameObject* ContentLoader::Clone(const GameObject* original, Transform* parent, Scene* scene,
                               bool startLifecycle) {
  auto& rt = SceneRuntime::Get();
  if (!scene) scene = parent ? parent->gameObject()->GetScene() : rt.active;
  CloneContext map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject* copy;
  {
    SceneRuntime::SuppressLifecycle quiet;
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
        if (c.get() == st) continue;
        const TypeDesc* type = c->Type();
        if (!type)
          throw ContentError("cannot copy '" + st->Path() +
                             "': it holds a component of an unregistered type");
        Component* nc = Registry::Global().Create(*type, dst);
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
      const void* s = type->fromComponent(const_cast<Component*>(src));
      for (const auto& f : type->fields) f.copy(d, s, map);
    }
    if (parent) copy->transform()->SetParent(parent, false);
  }
  if (startLifecycle && scene != rt.TemplateScene()) StartTree(copy);
  return copy;
}

void ContentLoader::Reset() {
  g_templates.clear();
  g_assets.clear();
  g_loading.clear();
}

// ---------------------------------------------------------------- field helpers

void LoadFloats(float* out, int n, const json& j, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    ctx.Fail("expected a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) ctx.Fail("expected numbers");
    out[i] = j[static_cast<size_t>(i)].get<float>();
  }
}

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
    const bool ok =
        (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    LoadFloats(c, static_cast<int>(j.size()), j, ctx);
    v = {c[0], c[1], c[2], c[3]};
    return;
  }
  ctx.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\"");
}

GameObject* ResolveObjectReference(const std::string& ref, LoadContext& ctx) {
  if (!ref.empty() && ref[0] == '@') {
    const size_t hash = ref.find('#');
    const std::string file = ref.substr(1, hash == std::string::npos ? std::string::npos : hash - 1);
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

void* FindComponentOn(GameObject* go, void* (*cast)(Component*)) {
  for (const auto& c : go->Components())
    if (void* p = cast(c.get())) return p;
  return nullptr;
}

std::string ObjectReferencePath(const Object* o) {
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go->transform()->Path();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->transform()->Path();
  return "";
}

const MethodDesc* BindSceneMethod(LoadContext& ctx, const std::string& component,
                                  const std::string& method, std::type_index signature,
                                  bool& takesArgs, Component*& target, GameObject* go) {
  const TypeDesc* type = ctx.FindType(component);
  if (!type || type->isAsset) ctx.Fail("event binding names unknown component type '" + component + "'");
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
  if (m->signature == signature) takesArgs = true;
  else if (m->signature == std::type_index(typeid(void()))) takesArgs = false;
  else ctx.Fail("method '" + method + "' of " + component + " takes other arguments");
  return m;
}
