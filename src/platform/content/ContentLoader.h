#pragma once
// Builds scenes, templates and data assets from their JSON files, strictly: any
// unknown type, field, method, enum value or dangling reference is a ContentError
// naming the file, the object path, the component and the field.
//
// Scene file:  {"objects": [OBJECT...]}
// OBJECT:      {"name", "layer" (number or name), "active", "position", "rotation"
//               (Euler degrees or x,y,z,w), "scale", "components": [COMPONENT...],
//               "children": [OBJECT...]}
//          or  {"template": "templates/car.json", ...same keys to override the root,
//               "overrides": [{"object": "Body", "component": "Type", "fields": {...},
//                              "active", "position", "rotation", "scale", "name", "layer"}]}
// COMPONENT:   {"type": "Name", "enabled": true, "<field>": value...}
// Asset file:  {"type": "Name", "<field>": value...}
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

class Asset;
class GameObject;
class Scene;
class Transform;

class ContentLoader {
 public:
  /// Levels of objects (children, template instances) a file may nest.
  static constexpr int MaxDepth = 256;
  /// Levels of JSON arrays and objects a document may nest.
  static constexpr int MaxJsonDepth = 4 * MaxDepth;

  /// Reads and parses a JSON file under the content root; errors name the file.
  static nlohmann::json ReadJson(const std::string& file);
  /// Parses JSON text with bounded nesting; errors name `file`.
  static nlohmann::json ParseJson(const std::string& text, const std::string& file);
  /// Fills `scene` from a parsed scene document and starts the lifecycle of its objects.
  static void Build(Scene* scene, const nlohmann::json& doc, const std::string& file);
  /// The root of a template file, built once into the template store (never awake).
  static GameObject* Template(const std::string& file);
  /// A data asset, loaded once.
  static std::shared_ptr<Asset> LoadAsset(const std::string& file, std::type_index type);
  /// Copies an object tree with components and fields, remapping inner references.
  static GameObject* Clone(const GameObject* original, Transform* parent, Scene* scene,
                           bool startLifecycle);
  /// Forgets loaded templates and assets (a new run or test).
  static void Reset();
  /// Builds one object (with children) from JSON text at the root of `scene` (tests).
  static GameObject* BuildObjectJson(Scene* scene, const std::string& json,
                                     const std::string& name);
};
