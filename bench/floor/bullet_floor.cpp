// The floor under the headless race: Bullet alone doing what the game's world did in a
// race, and nothing else. It reads the shipped track and car (every box of the track, the
// car's body box and its pit sensor, the layers and the pairs that never meet) and a
// recording of the game's run (pitlane --record-physics: each fixed step, each body the
// game moved and where to, each ray), builds the same world and repeats that work: every
// car a dynamic body sliding sideways and turning about up only, going into each step with
// the velocities the game gave it, its sensor following it, and the same rays. The benchmark runs
// it beside the game and reports the game's time over this.
//
// Usage: bullet_floor CONTENT_DIR SCENE RECORDING
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using nlohmann::json;

json Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return json::parse(in);
}

btVector3 Vec(const json& o, const char* key, btVector3 fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o[key];
  return btVector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Euler degrees as the game reads them: Z, then X, then Y.
btQuaternion Euler(btVector3 deg) {
  const float k = SIMD_PI / 180.0f;
  btQuaternion y(btVector3(0, 1, 0), deg.y() * k), x(btVector3(1, 0, 0), deg.x() * k),
      z(btVector3(0, 0, 1), deg.z() * k);
  return y * x * z;
}

struct Layers {
  std::map<std::string, int> byName;
  std::set<std::pair<int, int>> ignored;
  int Of(const json& o, int inherited) const {
    if (!o.contains("layer")) return inherited;
    const auto it = byName.find(o["layer"].get<std::string>());
    return it == byName.end() ? inherited : it->second;
  }
  bool Meet(int a, int b) const { return !ignored.count({a, b}) && !ignored.count({b, a}); }
};

struct Box {
  btVector3 half;
  btTransform pose;
  bool trigger;
  int layer;
};

// Every box collider under `o`, with its world pose.
void CollectBoxes(const json& o, const btTransform& parent, int layer, const Layers& layers,
                  std::vector<Box>& out) {
  btTransform local(Euler(Vec(o, "rotation", btVector3(0, 0, 0))),
                    Vec(o, "position", btVector3(0, 0, 0)));
  const btTransform world = parent * local;
  layer = layers.Of(o, layer);
  for (const json& c : o.value("components", json::array())) {
    const std::string type = c.value("type", "");
    if (type != "BoxCollider") continue;
    const btVector3 size = Vec(c, "_size", btVector3(1, 1, 1));
    btTransform pose = world;
    pose.setOrigin(world * Vec(c, "_center", btVector3(0, 0, 0)));
    out.push_back({size * 0.5f, pose, c.value("_isTrigger", false), layer});
  }
  for (const json& child : o.value("children", json::array()))
    CollectBoxes(child, world, layer, layers, out);
}

struct Filter : btOverlapFilterCallback {
  const Layers* layers;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticObject() && b->isStaticObject()) return false;
    // A car never meets its own sensor (the sensor's user pointer is its car).
    if (a->getUserPointer() == b || b->getUserPointer() == a) return false;
    return layers->Meet(a->getUserIndex(), b->getUserIndex());
  }
};

struct Ray : btCollisionWorld::ClosestRayResultCallback {
  uint32_t mask;
  bool triggers;
  Ray(const btVector3& from, const btVector3& to, uint32_t m, bool t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!triggers && o->hasContactResponse() == false) return false;
    return (mask >> o->getUserIndex()) & 1;
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bullet_floor CONTENT_DIR SCENE RECORDING\n");
    return 2;
  }
  const std::string content = argv[1];
  try {
    const json build = Read(content + "/build.json");
    Layers layers;
    for (const auto& [name, index] : build["layers"].items()) layers.byName[name] = index;
    for (const json& p : build["ignoredCollisions"])
      layers.ignored.insert({layers.byName.at(p[0]), layers.byName.at(p[1])});
    const int carLayer = layers.byName.at("Car");

    std::vector<Box> track, car;
    const json scene = Read(content + "/" + argv[2]);
    for (const json& o : scene["objects"])
      CollectBoxes(o, btTransform::getIdentity(), 0, layers, track);
    CollectBoxes(Read(content + "/templates/ai-car.json"), btTransform::getIdentity(), 0, layers,
                 car);
    std::FILE* recording = std::fopen(argv[3], "rb");
    if (!recording) throw std::runtime_error(std::string("cannot read ") + argv[3]);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    Filter filter;
    filter.layers = &layers;
    world.getPairCache()->setOverlapFilterCallback(&filter);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Box& b : track) {
      shapes.push_back(std::make_unique<btBoxShape>(b.half));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->setWorldTransform(b.pose);
      o->setUserIndex(b.layer);
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    }

    // The cars, made as the recording first moves each.
    struct Car {
      std::unique_ptr<btCompoundShape> shape;
      std::unique_ptr<btRigidBody> body;
      std::vector<std::pair<std::unique_ptr<btCollisionObject>, btTransform>> sensors;
      btVector3 inertia{0, 0, 0};
      bool kinematic = false;
    };
    std::vector<Car> field;
    const auto addCar = [&](const btTransform& pose) {
      Car& c = field.emplace_back();
      c.shape = std::make_unique<btCompoundShape>();
      for (const Box& b : car) {
        shapes.push_back(std::make_unique<btBoxShape>(b.half));
        if (!b.trigger) {
          c.shape->addChildShape(b.pose, shapes.back().get());
          continue;
        }
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setUserIndex(b.layer);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setWorldTransform(pose * b.pose);
        c.sensors.push_back({std::move(o), b.pose});
      }
      c.shape->calculateLocalInertia(1.0f, c.inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, c.shape.get(), c.inertia);
      c.body = std::make_unique<btRigidBody>(info);
      c.body->setWorldTransform(pose);
      c.body->setUserIndex(carLayer);
      c.body->setLinearFactor(btVector3(1, 0, 0));
      c.body->setAngularFactor(btVector3(0, 1, 0));
      c.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
      c.body->forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(c.body.get());
      for (auto& [o, local] : c.sensors) {
        o->setUserPointer(c.body.get());
        o->forceActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(o.get());
      }
    };

    long steps = 0, rays = 0, hits = 0, teleports = 0;
    const auto read = [&](void* to, size_t n) {
      if (std::fread(to, n, 1, recording) != 1) throw std::runtime_error("recording cut short");
    };
    for (int tag; (tag = std::fgetc(recording)) != EOF;) {
      if (tag == 'V') {
        uint32_t id = 0;
        float f[6];
        uint8_t kinematic = 0;
        read(&id, sizeof id);
        read(f, sizeof f);
        read(&kinematic, 1);
        if (id >= field.size()) addCar(btTransform::getIdentity());
        Car& c = field[id];
        if ((kinematic != 0) != c.kinematic) {
          // As the game does it: out of the world, new settings, back in.
          c.kinematic = kinematic != 0;
          world.removeRigidBody(c.body.get());
          c.body->setMassProps(c.kinematic ? 0.0f : 1.0f,
                               c.kinematic ? btVector3(0, 0, 0) : c.inertia);
          // Set after the mass, which marks a massless body static: a kinematic car is no
          // static object, and meets the other kinematic cars (the game hears those
          // contacts: the hits of cars queued in the pit lane).
          const int flags = c.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT);
          c.body->setCollisionFlags(flags |
                                    (c.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
          c.body->updateInertiaTensor();
          c.body->forceActivationState(DISABLE_DEACTIVATION);
          world.addRigidBody(c.body.get());
        }
        if (!c.kinematic) {
          c.body->setLinearVelocity(btVector3(f[0], f[1], f[2]));
          c.body->setAngularVelocity(btVector3(f[3], f[4], f[5]));
        }
      } else if (tag == 'T') {
        uint32_t id = 0;
        float f[7];
        read(&id, sizeof id);
        read(f, sizeof f);
        const btTransform pose(btQuaternion(f[3], f[4], f[5], f[6]), btVector3(f[0], f[1], f[2]));
        if (id > field.size()) throw std::runtime_error("recording skips a body");
        if (id == field.size()) addCar(pose);
        btRigidBody& body = *field[id].body;
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        ++teleports;
      } else if (tag == 'S') {
        float dt = 0;
        read(&dt, sizeof dt);
        for (Car& c : field)
          for (auto& [o, local] : c.sensors)
            o->setWorldTransform(c.body->getWorldTransform() * local);
        world.stepSimulation(dt, 0);
        ++steps;
      } else if (tag == 'R') {
        float f[7];
        uint32_t mask = 0;
        uint8_t triggers = 0;
        read(f, sizeof f);
        read(&mask, sizeof mask);
        read(&triggers, 1);
        const btVector3 from(f[0], f[1], f[2]), dir(f[3], f[4], f[5]);
        if (!(dir.length2() > 0)) continue;
        const btVector3 to = from + dir.normalized() * std::min(f[6], 1e6f);
        Ray ray(from, to, mask, triggers != 0);
        world.rayTest(from, to, ray);
        hits += ray.hasHit();
        ++rays;
      } else {
        throw std::runtime_error("recording has an unknown record");
      }
    }
    std::fclose(recording);
    for (Car& c : field) {
      for (auto& [o, local] : c.sensors) world.removeCollisionObject(o.get());
      world.removeRigidBody(c.body.get());
    }
    for (auto& o : objects) world.removeCollisionObject(o.get());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("floor: %ld steps, %ld rays (%ld hit), %ld teleports, %zu track boxes, %zu cars\n",
                steps, rays, hits, teleports, track.size(), field.size());
    std::printf("floor: peak memory %.1f MB resident\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bullet_floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
