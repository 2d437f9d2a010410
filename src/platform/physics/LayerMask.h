#pragma once
// A set of layers for ray casts and probes. In scene files: a number (the bit mask),
// a layer name, or an array of layer names and numbers.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

template <class V, class E>
struct FieldCodec;
class LoadContext;
class CloneContext;

struct LayerMask {
  uint32_t value = 0;

  /// The mask with only `layer` set (empty for layers outside 0..31).
  static LayerMask Layer(int layer);
  /// The layer of a name from the build list ("Car"), or -1 when unknown.
  static int NameToLayer(const std::string& name);
  operator uint32_t() const { return value; }
  /// The lowest layer in the set, or -1 when it is empty.
  int FirstLayer() const;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
};

template <>
struct FieldCodec<LayerMask, void> {
  static void Load(LayerMask& v, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(LayerMask& d, const LayerMask& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const LayerMask& v);
};
