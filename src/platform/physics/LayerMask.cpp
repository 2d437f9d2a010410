/*
 * Converts between layer numbers, layer names and 32-bit masks, and loads a mask from the JSON
 * forms a scene may use; saving writes the plain number.
 */
#include "platform/physics/LayerMask.h"

#include <bit>

#include "platform/content/FieldCodec.h"
#include "platform/scene/SceneRuntime.h"

LayerMask LayerMask::Layer(int layer) {
  // The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
  // count, is undefined.
  return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u};
}

int LayerMask::FirstLayer() const { return value ? std::countr_zero(value) : -1; }

int LayerMask::NameToLayer(const std::string& name) {
  return SceneRuntime::Get().LayerByName(name);
}

namespace {
int ReadLayer(const nlohmann::json& j, LoadContext& ctx) {
  long long layer = -1;
  if (j.is_number_integer())
    layer = j.get<long long>();
  else if (j.is_string())
    layer = LayerMask::NameToLayer(j.get<std::string>());
  else
    ctx.Fail("expected a layer name or number, got " + j.dump());
  // Also catches the -1 that NameToLayer returns for an unknown name.
  if (layer < 0 || layer > 31) ctx.Fail("unknown layer " + j.dump());
  return static_cast<int>(layer);
}
}  // namespace

void FieldCodec<LayerMask, void>::Load(LayerMask& v, const nlohmann::json& j, LoadContext& ctx) {
  // A bare number is the mask itself, while a number inside an array is a layer: 8 selects layer
  // 3, but [8] selects layer 8.
  if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
    const long long bits = j.get<long long>();
    if (bits > 0xffffffffLL) ctx.Fail("layer mask does not fit 32 layers: " + j.dump());
    v.value = static_cast<uint32_t>(bits);
  } else if (j.is_number_integer()) {
    // Negative numbers are taken as signed 32-bit masks, so -2 is every layer except 0.
    v.value = static_cast<uint32_t>(static_cast<int32_t>(j.get<long long>()));  // -1: all
  } else if (j.is_string()) {
    v = LayerMask::Layer(ReadLayer(j, ctx));
  } else if (j.is_array()) {
    v.value = 0;
    for (const auto& e : j) v.value |= 1u << ReadLayer(e, ctx);
  } else {
    ctx.Fail("expected a layer mask (number, layer name or array of layers), got " + j.dump());
  }
}

nlohmann::json FieldCodec<LayerMask, void>::Save(const LayerMask& v) { return v.value; }
