/*
 * Owns the scenes and drives the frame, from behaviour lifecycle and routines to destruction and
 * scene changes. Enabling a behaviour enters it in the lists that Frame walks; disabling blanks
 * its entries, which are squeezed out once no walk or destroy batch needs them. Destruction goes
 * in stages: disable, OnDestroy, mark dead, detach, then a graveyard that is emptied at the end of
 * the frame. Hooks may call back into this code at many points, so it sets flags before calling
 * them, checks state again afterwards, and walks by index or over copies.
 */
#include "platform/scene/SceneRuntime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/content/ContentLoader.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Time.h"

SceneRuntime& SceneRuntime::Get() {
  static SceneRuntime r;
  return r;
}

// ---------------------------------------------------------------- lifecycle

void SceneRuntime::AwakeAndEnable(Behaviour* b) {
  if (!b->_awoken) {
    // Set before the hook, so an activation nested inside Awake cannot call Awake a second time.
    b->_awoken = true;
    b->Awake();
    // Awake may have destroyed the behaviour or deactivated its object. Reading it is still
    // possible because destroyed components stay in a graveyard until the end of the frame.
    if (!b->IsAlive() || !b->gameObject()->ActiveInHierarchy()) return;
  }
  // _enabled is the setting, _enabledState is what has been applied. Testing both keeps OnEnable
  // from running twice when Awake already caused the enabling.
  if (b->_enabled && !b->_enabledState) EnableBehaviour(b);
}

// Does not look at the object's own _activeSelf or at its parent: the caller must have checked
// them, as the child loop below does for _activeSelf.
void SceneRuntime::ActivateTree(GameObject* go) {
  if (go->_activeInHierarchy) return;
  // Set before the hooks, so they already see the object as active and a nested call returns at
  // once.
  go->_activeInHierarchy = true;
  // Components added by a hook during this walk get their own lifecycle call.
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (!go->_activeInHierarchy) return;  // a hook deactivated us again
    if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) {
      if (!b->_destroyPending) AwakeAndEnable(b);
    }
  }
  // A copy, since hooks may add, move or destroy children during the walk. A child destroyed
  // meanwhile fails the IsAlive test below.
  const auto children = go->_transform->_children;
  for (Transform* c : children) {
    if (!go->_activeInHierarchy) return;
    GameObject* cg = c->gameObject();
    if (cg->_activeSelf && cg->IsAlive()) ActivateTree(cg);
  }
}

void SceneRuntime::DeactivateTree(GameObject* go) {
  // An inactive object is skipped with its whole subtree, which relies on nothing being active
  // below an inactive parent.
  if (!go->_activeInHierarchy) return;
  go->_activeInHierarchy = false;
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) {
      if (b->_enabledState) DisableBehaviour(b);
    }
  }
  const auto children = go->_transform->_children;
  for (Transform* c : children) DeactivateTree(c->gameObject());
}

void SceneRuntime::EnableBehaviour(Behaviour* b) {
  // State and lists come first and OnEnable last, so a hook that disables the behaviour again
  // finds a complete state to undo.
  b->_enabledState = true;
  if (b->_hooks & kUpdateHook) AddToList(b, kUpdate);
  if (b->_hooks & kLateUpdateHook) AddToList(b, kLate);
  if (b->_hooks & kFixedUpdateHook) AddToList(b, kFixed);
  // Start is due once in a lifetime. _startQueued prevents a second entry when the behaviour is
  // switched off and on before RunStarts.
  if (!b->_started && !b->_startQueued) {
    b->_startQueued = true;
    b->_startListIndex = static_cast<int>(_pendingStart.size());
    _pendingStart.push_back(b);
  }
  b->OnEnable();
}

// Leaves a waiting Start entry in place: RunStarts drops it if the behaviour is still disabled by
// then, or uses it if it was enabled again.
void SceneRuntime::DisableBehaviour(Behaviour* b) {
  b->_enabledState = false;
  for (int l = 0; l < 3; ++l) RemoveFromList(b, l);
  b->StopAllRoutines();
  b->OnDisable();
}

void SceneRuntime::AddToList(Behaviour* b, int list) {
  // The stored index is both membership mark and position: below zero means not listed. Adding
  // twice therefore does nothing, and removal needs no search.
  if (b->_listIndex[list] >= 0) return;
  b->_listIndex[list] = static_cast<int>(_lists[list].size());
  _lists[list].push_back(b);
}

void SceneRuntime::RemoveFromList(Behaviour* b, int list) {
  const int i = b->_listIndex[list];
  if (i < 0) return;
  // Blanked and not erased, so a running walk and the other behaviours' indices stay valid.
  // Compacting waits for the end of walks and batches, so removing 100 behaviours in one batch
  // costs one pass instead of 100.
  _lists[list][static_cast<size_t>(i)] = nullptr;
  b->_listIndex[list] = -1;
  _listDirty[list] = true;
  if (_walking[list] == 0 && _batching == 0) Compact(list);
}

void SceneRuntime::Compact(int list) {
  if (!_listDirty[list]) return;
  auto& v = _lists[list];
  // Keeps the order and rewrites the stored indices: [A, null, C] becomes [A, C], and C's index
  // changes from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < v.size(); ++r) {
    if (!v[r]) continue;
    v[w] = v[r];
    v[w]->_listIndex[list] = static_cast<int>(w);
    ++w;
  }
  v.resize(w);
  _listDirty[list] = false;
}

// The size is read on each turn, so an already started behaviour that a hook enables joins at the
// end and is reached in the same walk. The counter allows nested walks: the outermost one
// compacts.
template <class F>
void SceneRuntime::Walk(int list, F&& f) {
  ++_walking[list];
  auto& v = _lists[list];
  for (size_t i = 0; i < v.size(); ++i) {
    Behaviour* b = v[i];
    // Fixed steps come before RunStarts in a frame, so this test keeps a new behaviour from
    // getting FixedUpdate before its Start.
    if (b && b->_started) f(b);
  }
  --_walking[list];
  if (_walking[list] == 0) Compact(list);
}

// Counts slots: behaviours still waiting for Start are included, as are blanked entries until the
// next compaction.
size_t SceneRuntime::UpdateCount() const { return _lists[kUpdate].size(); }

void SceneRuntime::QueueDestroy(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // The flag keeps an object from being queued twice, however often its destruction is requested
    // in a frame.
    if (go->_destroyPending) return;
    go->_destroyPending = true;
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c->_destroyPending) return;
    c->_destroyPending = true;
  }
  _pendingDestroy.emplace_back(o);
}

void SceneRuntime::CallOnDestroy(GameObject* go) {
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(go->_components[i].get())) {
      // A behaviour that never had Awake gets no OnDestroy. The hooks run before MarkDead, so Refs
      // into the subtree still work inside them, and parents come before children.
      if (b->_awoken) {
        b->_awoken = false;  // once
        b->OnDestroy();
      }
    }
  }
  const auto children = go->_transform->_children;
  for (Transform* c : children) CallOnDestroy(c->gameObject());
}

namespace {
// Blanks `b`'s entry in a list that records where it sits (no search).
void Unlist(std::vector<Behaviour*>& list, int& index, Behaviour* b) {
  // The index can be stale, because RunStarts clears its list without resetting indices. If this
  // behaviour once sat in slot 2 and another sits there now, the comparison keeps the other one
  // listed.
  if (index >= 0 && static_cast<size_t>(index) < list.size() &&
      list[static_cast<size_t>(index)] == b)
    list[static_cast<size_t>(index)] = nullptr;
  index = -1;
}
}  // namespace

// Takes a behaviour out of every list the frame walks.
void SceneRuntime::ForgetBehaviour(Behaviour* b) {
  // A pointer left in one of these lists would dangle once the graveyard is emptied.
  for (int l = 0; l < 3; ++l) RemoveFromList(b, l);
  Unlist(_pendingStart, b->_startListIndex, b);
  Unlist(_routineOwners, b->_routineListIndex, b);
}

// Runs after the OnDestroy hooks of the whole subtree; from here on, Refs to its objects and
// components read as null.
void SceneRuntime::MarkDead(GameObject* go) {
  for (auto& c : go->_components) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->StopAllRoutines();
      ForgetBehaviour(b);
    }
    // Makes a later Destroy call on the component return early instead of queuing it.
    c->_destroyPending = true;
    c->MarkDead();
  }
  go->_destroyPending = true;
  go->MarkDead();
  for (Transform* c : go->_transform->_children) MarkDead(c->gameObject());
}

// Unhooks a dead subtree from its parent or scene; its storage goes to the graveyard
// at the next sweep (freed at the end of the frame, so a hook that destroys its own
// object can still return safely).
void SceneRuntime::DetachForDestroy(GameObject* go) {
  Scene* s = go->_scene;
  // Just the top of the subtree is unhooked. Descendants stay linked to it and leave the scene in
  // the sweep, since MarkDead has reached them too.
  if (Transform* p = go->_transform->_parent) {
    auto& ch = p->_children;
    ch.erase(std::remove(ch.begin(), ch.end(), go->_transform), ch.end());
    go->_transform->_parent = nullptr;
    go->_transform->Invalidate();
  } else if (_batching == 0 || !s) {
    // Inside a batch this search is skipped: the dead root stays listed until Sweep removes all
    // dead roots in one pass.
    RemoveRoot(go);
  }
  if (!s) return;
  // The flag keeps a scene from entering _toSweep more than once.
  if (!s->_needsSweep) {
    s->_needsSweep = true;
    _toSweep.push_back(s);
  }
  if (_batching == 0) Sweep(s);
}

// One pass over a scene: its dead objects go to the graveyard, its dead roots from the
// root list; the living keep their order.
void SceneRuntime::Sweep(Scene* s) {
  if (!s->_needsSweep) return;
  s->_needsSweep = false;
  _toSweep.erase(std::remove(_toSweep.begin(), _toSweep.end(), s), _toSweep.end());
  auto& objs = s->_objects;
  // The living slide forward over the gaps. Until the first dead object, w equals the reading
  // position and a unique_ptr is moved onto itself, which leaves it unchanged.
  size_t w = 0;
  for (auto& u : objs) {
    if (!u) continue;
    if (u->IsAlive())
      objs[w++] = std::move(u);
    else
      _graveyard.push_back(std::move(u));
  }
  objs.resize(w);
  // Roots are plain pointers, so dead ones must leave before CollectGarbage frees the objects
  // behind them.
  auto& roots = s->_roots;
  roots.erase(
      std::remove_if(roots.begin(), roots.end(), [](const GameObject* r) { return !r->IsAlive(); }),
      roots.end());
}

SceneRuntime::DestroyBatch::~DestroyBatch() {
  SceneRuntime& rt = Get();
  // Nested batches just count down; the outermost one does the work. A list that is still being
  // walked is compacted at the end of that walk instead.
  if (--rt._batching > 0) return;
  while (!rt._toSweep.empty()) rt.Sweep(rt._toSweep.back());
  for (int l = 0; l < 3; ++l)
    if (rt._walking[l] == 0) rt.Compact(l);
}

void SceneRuntime::DestroyNow(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  // Set before the hooks, so an object that requests its own destruction in OnDisable or OnDestroy
  // is not queued again.
  go->_destroyPending = true;
  if (go->_activeInHierarchy) DeactivateTree(go);
  CallOnDestroy(go);
  MarkDead(go);
  DetachForDestroy(go);
}

void SceneRuntime::DestroyNow(Component* c) {
  if (!c || !c->IsAlive()) return;
  GameObject* go = c->_gameObject;
  // The code here reaches _transform without a null test, so a Transform stays for as long as its
  // object.
  if (c == go->_transform) {
    Debug::LogWarning("a Transform cannot be removed from '" + go->Name() + "'");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->_enabledState) DisableBehaviour(b);
    if (b->_awoken) {
      b->_awoken = false;
      b->OnDestroy();
    }
    ForgetBehaviour(b);
  }
  c->_destroyPending = true;
  c->MarkDead();
  auto& v = go->_components;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->get() == c) {
      // Kept and not freed, because the hook that asked for the destruction may belong to this
      // very component and still be running.
      _componentGraveyard.push_back(std::move(*it));
      v.erase(it);
      break;
    }
  }
}

void SceneRuntime::ProcessDestroys() {
  // With one batch around the pass, scenes are swept and lists compacted once at its end and not
  // after each object.
  DestroyBatch batch;
  // Destroys requested by OnDestroy hooks run in the same pass.
  for (size_t i = 0; i < _pendingDestroy.size(); ++i) {
    Object* o = _pendingDestroy[i].Get();
    // Null when something earlier took the target along, for example a child queued after its
    // parent.
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o))
      DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
      DestroyNow(c);
  }
  _pendingDestroy.clear();
}

// Frame calls this after its hooks and systems have run, when none of the objects' own hooks is
// still executing there.
void SceneRuntime::CollectGarbage() {
  _graveyard.clear();
  _componentGraveyard.clear();
}

// ---------------------------------------------------------------- scenes

Scene* SceneRuntime::NewScene(const std::string& name, int buildIndex, const std::string& path) {
  // Static, so the numbers go on rising after a Shutdown and do not repeat in the next run.
  static uint64_t made = 0;
  auto s = std::make_unique<Scene>();
  s->_loadNumber = ++made;
  s->_name = name;
  s->_buildIndex = buildIndex;
  s->_path = path;
  s->_loaded = true;
  Scene* raw = s.get();
  _scenes.push_back(std::move(s));
  // Later scenes leave the active one alone; a Single load makes its own scene active.
  if (!active) active = raw;
  return raw;
}

// Kept apart from _scenes, so a Single load, which empties that list, passes over these objects.
Scene* SceneRuntime::DontDestroyScene() {
  if (!_dontDestroy) {
    _dontDestroy = std::make_unique<Scene>();
    _dontDestroy->_name = "DontDestroyOnLoad";
    _dontDestroy->_loaded = true;
  }
  return _dontDestroy.get();
}

// Neither marked loaded nor returned by LoadedScenes, so application events do not reach the
// templates.
Scene* SceneRuntime::TemplateScene() {
  if (!_templates) {
    _templates = std::make_unique<Scene>();
    _templates->_name = "Templates";
  }
  return _templates.get();
}

std::vector<Scene*> SceneRuntime::LoadedScenes() const {
  std::vector<Scene*> out;
  if (_dontDestroy && !_dontDestroy->_objects.empty()) out.push_back(_dontDestroy.get());
  for (auto& s : _scenes) out.push_back(s.get());
  return out;
}

void SceneRuntime::AttachRoot(Scene* s, std::unique_ptr<GameObject> go) {
  go->_scene = s;
  // The pointer must be taken before the move on the next line empties go.
  s->_roots.push_back(go.get());
  s->_objects.push_back(std::move(go));
}

// Gives the scene ownership without a root entry, as suits an object that hangs below a parent.
void SceneRuntime::AdoptObject(Scene* s, std::unique_ptr<GameObject> go) {
  go->_scene = s;
  s->_objects.push_back(std::move(go));
}

void SceneRuntime::RemoveRoot(GameObject* go) {
  if (!go->_scene) return;
  // Searched from the end: a root that gets a parent while loading was just created.
  auto& r = go->_scene->_roots;
  const auto it = std::find(r.rbegin(), r.rend(), go);
  // A reverse iterator's base() lies one past its element: for B in [A, B, C], it.base() is C and
  // std::next(it).base() is B.
  if (it != r.rend()) r.erase(std::next(it).base());
}

void SceneRuntime::InsertRoot(GameObject* go, int index) {
  Sweep(go->_scene);  // a sibling index counts living roots only
  auto& r = go->_scene->_roots;
  r.erase(std::remove(r.begin(), r.end(), go), r.end());
  // The object has already been taken out, so the index counts the other roots. With three others,
  // 9 becomes 3, which appends, and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, go);
}

// The object must have no parent, because it is entered among the target's roots without a check.
void SceneRuntime::MoveToScene(GameObject* root, Scene* to) {
  Scene* from = root->_scene;
  if (from == to) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    subtree.push_back(g);
    for (Transform* c : g->_transform->_children) stack.push_back(c->gameObject());
  }
  // Must come before _scene changes, since RemoveRoot searches the root list of the object's
  // current scene.
  RemoveRoot(root);
  // Each scene owns its objects in one flat list, so the subtree has to be picked out of it. The
  // set allows that in a single pass, and the moved objects keep their relative order.
  std::unordered_set<GameObject*> set(subtree.begin(), subtree.end());
  std::vector<std::unique_ptr<GameObject>> moved;
  for (auto& u : from->_objects) {
    if (u && set.count(u.get())) moved.push_back(std::move(u));
  }
  from->_objects.erase(std::remove(from->_objects.begin(), from->_objects.end(), nullptr),
                       from->_objects.end());
  for (auto& u : moved) {
    u->_scene = to;
    to->_objects.push_back(std::move(u));
  }
  to->_roots.push_back(root);
}

void SceneRuntime::UnloadNow(Scene* s) {
  // Systems hear of it first, while the objects are still alive and can be looked up.
  for (auto* sys : systems) sys->SceneUnloading(s);
  {
    DestroyBatch batch;
    // A copy, because sweeps and hooks change the scene's root list while its objects are
    // destroyed.
    const auto roots = s->_roots;
    for (GameObject* r : roots) DestroyNow(r);
    Sweep(s);  // now, even inside an outer batch: the scene record goes below
  }
  s->_loaded = false;
  for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
    if (it->get() == s) {
      std::unique_ptr<Scene> dead = std::move(*it);
      _scenes.erase(it);
      // The first scene left in the list takes over: with [A, B] and B active, unloading B makes A
      // active.
      if (active == s) active = _scenes.empty() ? nullptr : _scenes.front().get();
      // Objects already sit in the graveyard; the scene record can go now.
      break;
    }
  }
}

// ---------------------------------------------------------------- build list

namespace {
// Layers every content folder has, named or not.
int BuiltInLayer(const std::string& name) {
  static const std::map<std::string, int> kBuiltIn = {{"Default", 0}, {"UI", 5}};
  auto b = kBuiltIn.find(name);
  return b == kBuiltIn.end() ? -1 : b->second;
}
}  // namespace

const std::vector<std::string>& SceneRuntime::BuildList() {
  if (_buildLoaded) return _buildList;
  _buildList.clear();
  _layers.clear();
  _ignoredCollisions.clear();
  const std::string file = "build.json";  // errors name it as other content files are named
  std::error_code ec;
  // This form of exists() reports failure through ec, so a folder that cannot be examined also
  // ends in the ContentError below.
  if (!std::filesystem::exists(contentRoot + "/" + file, ec))
    throw ContentError(file + ": cannot open the build list");
  const nlohmann::json j = ContentLoader::ReadJson(file);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw ContentError(file + ": field 'scenes': expected a list of scene files");
  for (const auto& s : j["scenes"]) {
    if (!s.is_string()) throw ContentError(file + ": field 'scenes': expected text entries");
    _buildList.push_back(s.get<std::string>());
  }
  if (j.contains("layers")) {
    if (!j["layers"].is_object())
      throw ContentError(file + ": field 'layers': expected {name: number}");
    for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
      // Read as long long, so 4294967296 fails the range test instead of being narrowed to 0.
      if (!it.value().is_number_integer() || it.value().get<long long>() < 0 ||
          it.value().get<long long>() > 31)
        throw ContentError(file + ": field 'layers." + it.key() + "': expected a number 0..31");
      // Two names for one layer would make each mean the other in every mask.
      for (const auto& [name, number] : _layers)
        if (number == it.value().get<int>())
          throw ContentError(file + ": field 'layers." + it.key() + "': layer " +
                             std::to_string(number) + " is already named '" + name + "'");
      _layers[it.key()] = it.value().get<int>();
    }
  }
  if (j.contains("ignoredCollisions")) {
    const nlohmann::json& pairs = j["ignoredCollisions"];
    if (!pairs.is_array())
      throw ContentError(file + ": field 'ignoredCollisions': expected a list of [layer, layer]");
    for (size_t i = 0; i < pairs.size(); ++i) {
      const nlohmann::json& p = pairs[i];
      const std::string field = "ignoredCollisions[" + std::to_string(i) + "]";
      if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
        throw ContentError(file + ": field '" + field + "': expected two layer names");
      int layer[2];
      for (int k = 0; k < 2; ++k) {
        const std::string name = p[k].get<std::string>();
        // Names from 'layers' go before the built-in ones, which is why that field is read first.
        // Without it, ["UI", "Default"] gives the pair 5, 0.
        layer[k] = _layers.count(name) ? _layers[name] : BuiltInLayer(name);
        if (layer[k] < 0)
          throw ContentError(file + ": field '" + field + "': no layer named '" + name + "'");
      }
      _ignoredCollisions.emplace_back(layer[0], layer[1]);
    }
  }
  // Set after all checks, so a list that failed to load is read again on the next call, and before
  // the systems are told, so one that asks for the list gets the cached copy.
  _buildLoaded = true;
  for (RuntimeSystem* s : systems) s->LayerCollisionsLoaded(_ignoredCollisions);
  return _buildList;
}

void SceneRuntime::ResetBuildList() {
  _buildLoaded = false;
  // Cleared at once because systems are told of it; scene paths and layer names wait for the next
  // BuildList.
  _ignoredCollisions.clear();
  for (RuntimeSystem* s : systems) s->LayerCollisionsLoaded(_ignoredCollisions);
}

int SceneRuntime::LayerByName(const std::string& name) {
  if (_buildLoaded || !contentRoot.empty()) {
    try {
      BuildList();
    } catch (const ContentError&) {
      // tests without a content folder still get the built-in names
    }
  }
  // The content folder may give a built-in name another number. A name known to neither returns
  // -1.
  auto it = _layers.find(name);
  if (it != _layers.end()) return it->second;
  return BuiltInLayer(name);
}

// ---------------------------------------------------------------- frame

void SceneRuntime::RunStarts() {
  // The size is read on each turn, so a behaviour enabled by another's Start is started in this
  // same pass, before its first Update.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Behaviour* b = _pendingStart[i];
    if (!b) continue;
    if (!b->_enabledState) {
      b->_startQueued = false;  // queued again when next enabled
      continue;
    }
    b->_started = true;
    b->Start();
  }
  _pendingStart.clear();
}

void SceneRuntime::RegisterRoutineOwner(Behaviour* b) {
  // An owner is listed once however many routines it has, so none is stepped twice in a pass. The
  // slot is compared as well, because an index alone could be out of date.
  if (b->_routineListIndex >= 0 &&
      static_cast<size_t>(b->_routineListIndex) < _routineOwners.size() &&
      _routineOwners[static_cast<size_t>(b->_routineListIndex)] == b)
    return;
  b->_routineListIndex = static_cast<int>(_routineOwners.size());
  _routineOwners.push_back(b);
}

namespace {
bool Ready(const Routine::promise_type& p) {
  using K = Routine::promise_type::WaitKind;
  switch (p.kind) {
    case K::None:
      return true;
    case K::Frame:
      // With frame 7 recorded, the routine resumes in frame 8 at the earliest. The timed waits
      // share this test, so even a wait of zero seconds skips to a later frame.
      return Time::FrameCount() > p.frame;
    case K::GameTime:
      // The small margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999 in double
      // and would miss a wait until 1.0 by a whole frame.
      return Time::FrameCount() > p.frame && Time::GameTime() + 1e-9 >= p.until;
    case K::RealTime:
      return Time::FrameCount() > p.frame && Time::RealTime() + 1e-9 >= p.until;
    case K::Until:
      // The frame test stands first, so the predicate is not called in the recorded frame. An
      // empty predicate counts as fulfilled.
      return Time::FrameCount() > p.frame && (!p.predicate || p.predicate());
  }
  return true;
}
}  // namespace

void SceneRuntime::Resume(Routine::Handle h) {
  // Saved and restored, so a Resume nested inside a step does not lose track of the routine
  // running around it.
  Routine::Handle outer = runningRoutine;
  const bool outerKilled = runningKilled;
  runningRoutine = h;
  runningKilled = false;
  h.resume();
  // A coroutine must not be destroyed while it executes, so one stopped during its own step is
  // destroyed here, once it has suspended.
  if (runningKilled) h.destroy();  // its slot is already gone
  runningRoutine = outer;
  runningKilled = outerKilled;
}

void SceneRuntime::RunRoutines() {
  ++_walkingRoutines;
  for (size_t i = 0; i < _routineOwners.size(); ++i) {
    Behaviour* b = _routineOwners[i];
    if (!b || !b->_enabledState) continue;
    // Each routine runs at most once per pass; ids guard against stops inside a step.
    std::vector<uint64_t> ids;
    for (auto& s : b->_routines) ids.push_back(s.id);
    for (uint64_t id : ids) {
      // Both the predicate and the step run game code, which may disable or destroy the behaviour.
      // Destruction blanks the slot, so the slot is compared before going on.
      if (_routineOwners[i] != b || !b->_enabledState) break;
      auto it = std::find_if(b->_routines.begin(), b->_routines.end(),
                             [id](const RoutineSlot& s) { return s.id == id; });
      if (it == b->_routines.end()) continue;
      Routine::Handle h = it->handle;
      if (!Ready(h.promise())) continue;
      Resume(h);
      if (_routineOwners[i] != b) break;  // the behaviour was destroyed by its routine
      // Searched again, because the step may have started or stopped routines and so invalidated
      // the iterator.
      it = std::find_if(b->_routines.begin(), b->_routines.end(),
                        [id](const RoutineSlot& s) { return s.id == id; });
      // A finished coroutine stays suspended at its final point, so its frame has to be destroyed
      // explicitly.
      if (it != b->_routines.end() && it->handle.done()) {
        it->handle.destroy();
        b->_routines.erase(it);
      }
    }
  }
  --_walkingRoutines;
  // Owners with nothing left to run drop out.
  size_t w = 0;
  for (size_t r = 0; r < _routineOwners.size(); ++r) {
    Behaviour* b = _routineOwners[r];
    if (!b) continue;
    if (b->_routines.empty()) {
      b->_routineListIndex = -1;
      continue;
    }
    b->_routineListIndex = static_cast<int>(w);
    _routineOwners[w++] = b;
  }
  _routineOwners.resize(w);
}

void SceneRuntime::ProcessSceneOps() {
  // Unloads first, so a scene replaced and unloaded in one frame leaves no gap.
  auto unloads = std::move(pendingUnloads);
  // The requests were moved out first, so one made by a hook during these unloads lands in an
  // empty queue and waits for the next pass.
  pendingUnloads.clear();
  for (auto& u : unloads) {
    bool present = false;
    // Compares addresses without touching the scene, which may have been unloaded since the
    // request.
    for (auto& s : _scenes) present |= s.get() == u.scene;
    if (present) UnloadNow(u.scene);
    SetOp(*u.op, true);
  }
  std::vector<PendingLoad> later;
  auto loads = std::move(pendingLoads);
  pendingLoads.clear();
  for (auto& l : loads) {
    // The file was read and parsed off the main thread during the frame; the scene is
    // built at the end of the frame after the request (waiting for the parse if it lags).
    if (Time::FrameCount() <= l.requestFrame) {
      later.push_back(std::move(l));
      continue;
    }
    CompleteLoad(l.parsed.get(), l.path, l.buildIndex, l.mode);
    // Marked done after the build, so a caller that sees IsDone() finds the objects in place.
    SetOp(*l.op, true);
  }
  for (auto& l : later) pendingLoads.push_back(std::move(l));
}

void SceneRuntime::Frame(float dt) {
  playing = true;
  Time::BeginFrame(dt);
  for (auto* s : systems) s->BeginFrame();

  // Fixed steps on the scaled clock; at most a third of a second of them per frame.
  _fixedAccumulator += Time::DeltaTime();
  const float step = Time::FixedDeltaTime();
  int steps = 0;
  // Time left over carries into the next frame: with a step of 0.02 and 0.05 accumulated, two
  // steps run and 0.01 remains. The margin keeps float rounding from delaying a step that is due.
  while (_fixedAccumulator >= step - 1e-6f && steps < 17) {
    Time::SetInFixedStep(true);
    Walk(kFixed, [](Behaviour* b) { b->FixedUpdate(); });
    for (auto* s : systems) s->FixedStep();
    Time::SetInFixedStep(false);
    _fixedAccumulator -= step;
    ++steps;
  }
  // Drops the backlog at the cap, so one very long frame does not force full rounds of steps on
  // the frames after it.
  if (steps == 17) _fixedAccumulator = 0;

  RunStarts();
  Walk(kUpdate, [](Behaviour* b) { b->Update(); });
  RunRoutines();
  for (auto* s : systems) s->Animate();
  Walk(kLate, [](Behaviour* b) { b->LateUpdate(); });
  for (auto* s : systems) s->Render();
  // Destroys wait until here, so an object queued during Update still gets its LateUpdate.
  // Behaviours enabled by a scene built in the next call get Start in the next frame.
  ProcessDestroys();
  ProcessSceneOps();
  for (auto* s : systems) s->EndFrame();
  CollectGarbage();
  Time::EndFrame();
}

void SceneRuntime::Shutdown() {
  // Let pending background parses finish before their data goes.
  for (auto& l : pendingLoads) l.parsed.wait();
  pendingLoads.clear();
  pendingUnloads.clear();
  ProcessDestroys();
  while (!_scenes.empty()) UnloadNow(_scenes.back().get());
  // Persistent objects go after the ordinary scenes, whose OnDestroy hooks can therefore still
  // reach them.
  if (_dontDestroy) {
    {
      DestroyBatch batch;
      const auto roots = _dontDestroy->_roots;
      for (GameObject* r : roots) DestroyNow(r);
    }
    // The batch must have ended before this: its destructor sweeps the scene and moves the dead
    // objects to the graveyard.
    _dontDestroy.reset();
  }
  // Drops requests that hooks queued during the unloading above.
  _pendingDestroy.clear();
  CollectGarbage();
  // Templates are released without passing through DestroyNow.
  _templates.reset();
  for (auto& l : _lists) l.clear();
  _pendingStart.clear();
  _routineOwners.clear();
  active = nullptr;
  playing = false;
  quitRequested = false;
  _fixedAccumulator = 0;
}
