/*
 * Binds a scene's ambient, sky and fog fields to their names and lists the settings currently
 * enabled. Fields are stored as authored; the fog distances and density are put in order only when
 * Fog builds its result, so loaded values need no separate pass.
 */
#include "platform/render/RenderSettings.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<RenderSettings*> s_all;

// NaN and infinity become 0 as well as negatives.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

void RenderSettings::Describe(TypeInfo<RenderSettings>& t) {
  t.Field("_ambientColor", &RenderSettings::_ambientColor);
  t.Field("_skyTopColor", &RenderSettings::_skyTopColor);
  t.Field("_skyHorizonColor", &RenderSettings::_skyHorizonColor);
  t.Field("_fogMode", &RenderSettings::_fogMode);
  t.Field("_fogColor", &RenderSettings::_fogColor);
  t.Field("_fogStart", &RenderSettings::_fogStart);
  t.Field("_fogEnd", &RenderSettings::_fogEnd);
  t.Field("_fogDensity", &RenderSettings::_fogDensity);
}

template struct RegisteredType<RenderSettings>;

const std::vector<RenderSettings*>& RenderSettings::All() { return s_all; }

void RenderSettings::SetSky(::Color top, ::Color horizon) {
  _skyTopColor = top;
  _skyHorizonColor = horizon;
}

::Fog RenderSettings::Fog() const {
  ::Fog fog;
  fog.mode = _fogMode;
  fog.colour = _fogColor;
  fog.start = NonNegative(_fogStart);
  // Needs fog.start set first: a start of 100 with an end of 50 yields 100 for both, so the end
  // never precedes the start.
  fog.end = std::max(NonNegative(_fogEnd), fog.start);
  fog.density = NonNegative(_fogDensity);
  return fog;
}

void RenderSettings::OnEnable() {
  // Keeps one entry per object, in the order of enabling.
  if (std::find(s_all.begin(), s_all.end(), this) == s_all.end()) s_all.push_back(this);
}

void RenderSettings::OnDisable() { std::erase(s_all, this); }
