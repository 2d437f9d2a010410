/*
 * Turns shapes, sprites and text into one vertex list and a list of commands, each covering a run
 * of vertices with the same texture. The shape and sprite helpers fill an ImageStyle and go
 * through Draw, while DrawText lays out its string and goes through AddGlyphs; both routes end in
 * AddQuad. Nothing here calls GL, and the two lists stay in step because only AddQuad and Clear
 * change them.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318530717959f;

bool Usable(const ScreenRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height) && r.width > 0.0f && r.height > 0.0f;
}

// A non-finite alpha becomes 0, which makes the callers drop the draw.
Vec4 Premultiplied(Color c) {
  const float a = std::isfinite(c.a) ? std::clamp(c.a, 0.0f, 1.0f) : 0.0f;
  const auto ch = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  return {ch(c.r) * a, ch(c.g) * a, ch(c.b) * a, a};
}

float Clean(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void UiBatch::Clear() {
  _vertices.clear();
  _commands.clear();
}

void UiBatch::AddQuad(const UiTextureRef& texture, const UiVertex& tl, const UiVertex& br) {
  // Corners share everything but position, uv and local offset.
  const auto corner = [&](bool right, bool bottom) {
    UiVertex v = tl;
    if (right) {
      v.position.x = br.position.x;
      v.uv.x = br.uv.x;
      v.local.x = br.local.x;
    }
    if (bottom) {
      v.position.y = br.position.y;
      v.uv.y = br.uv.y;
      v.local.y = br.local.y;
    }
    return v;
  };
  // Only the last command can be extended. Textures A, B, A give three commands, since merging the
  // two A runs would change what covers what.
  if (_commands.empty() || !(_commands.back().texture == texture)) {
    _commands.push_back({texture, _vertices.size(), 0});
  }
  const UiVertex a = corner(false, false), b = corner(true, false), c = corner(true, true),
                 d = corner(false, true);
  // Two triangles, a-b-c and a-c-d, share the diagonal from top left to bottom right.
  for (const UiVertex& v : {a, b, c, a, c, d}) _vertices.push_back(v);
  _commands.back().count += 6;
}

void UiBatch::Draw(const ScreenRect& rect, const ImageStyle& style) {
  if (!Usable(rect)) return;
  const float amount = std::clamp(Clean(style.fillAmount, 0.0f), 0.0f, 1.0f);
  // The amount matters only when a fill method is set; with None the whole image is drawn.
  if (style.fill != FillMethod::None && amount <= 0.0f) return;
  const Vec2 half(rect.width * 0.5f, rect.height * 0.5f);
  const Vec2 centre = rect.Centre();

  UiVertex tl;
  tl.colour = Premultiplied(style.colour);
  if (tl.colour.a <= 0.0f) return;
  tl.halfSize = half;
  // A 200 x 40 rect with radius 100 is held to 20, which gives a pill.
  tl.radius = std::clamp(Clean(style.cornerRadius, 0.0f), 0.0f, std::min(half.x, half.y));
  tl.mode = style.sprite ? 1.0f : 0.0f;
  UiVertex br = tl;

  float x0 = rect.x, x1 = rect.x + rect.width;
  // For x 100, width 200 and amount 0.25, the quad spans 100 to 150, or 250 to 300 when filling
  // from the end.
  if (style.fill == FillMethod::Horizontal && amount < 1.0f) {
    // Cut the quad, not the shape: rounded ends stay where the full image has them.
    if (style.fillFromEnd) {
      x0 = x1 - rect.width * amount;
    } else {
      x1 = x0 + rect.width * amount;
    }
  }
  // The quad keeps its full size here and the vertices carry the cut for the shader. At amount 1
  // the default radial value stays, meaning no cut.
  if (style.fill == FillMethod::Radial && amount < 1.0f) {
    tl.radial = Vec3(amount, Clean(style.fillStartDegrees, 0.0f) * kTwoPi / 360.0f,
                     style.fillFromEnd ? -1.0f : 1.0f);
    br.radial = tl.radial;
  }
  tl.position = {x0, rect.y};
  br.position = {x1, rect.y + rect.height};
  // The uv range is cut along with the quad, so a sprite is cropped rather than squeezed: a
  // quarter fill from the left samples u 0 to 0.25.
  tl.uv = {(x0 - rect.x) / rect.width, 0.0f};
  br.uv = {(x1 - rect.x) / rect.width, 1.0f};
  tl.local = tl.position - centre;
  br.local = br.position - centre;
  AddQuad({style.sprite, nullptr, 0}, tl, br);
}

void UiBatch::Rect(const ScreenRect& rect, Color colour) {
  ImageStyle style;
  style.colour = colour;
  Draw(rect, style);
}

void UiBatch::RoundedRect(const ScreenRect& rect, float radius, Color colour) {
  ImageStyle style;
  style.colour = colour;
  style.cornerRadius = radius;
  Draw(rect, style);
}

// A square of side 2 * radius whose corner radius is half its side. A zero or negative radius
// gives a rect that Draw skips.
void UiBatch::Circle(Vec2 centre, float radius, Color colour) {
  ImageStyle style;
  style.colour = colour;
  style.cornerRadius = radius;
  Draw({centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius}, style);
}

void UiBatch::Sprite(const ScreenRect& rect, const Texture& sprite, Color tint) {
  ImageStyle style;
  style.colour = tint;
  style.sprite = &sprite;
  Draw(rect, style);
}

void UiBatch::AddGlyphs(const Font& font, const TextLayout& layout, Vec2 offset, Color colour) {
  UiVertex tl;
  tl.colour = Premultiplied(colour);
  if (tl.colour.a <= 0.0f) return;
  tl.mode = 2.0f;
  for (const GlyphQuad& g : layout.glyphs) {
    UiVertex a = tl, b = tl;
    a.position = g.min + offset;
    b.position = g.max + offset;
    a.uv = g.uvMin;
    b.uv = g.uvMax;
    AddQuad({nullptr, &font, layout.atlas}, a, b);
  }
}

void UiBatch::DrawText(const Font& font, std::string_view text, const ScreenRect& rect,
                       const TextStyle& style) {
  if (text.empty() || !std::isfinite(rect.x) || !std::isfinite(rect.y)) return;
  const TextLayout layout =
      font.Layout(text, style.size, rect, style.align, style.valign, style.wrap);
  // The shadow reuses the same layout, only shifted, so its lines break exactly where the text's
  // do.
  if (style.shadow) {
    const Vec2 offset(Clean(style.shadowOffset.x, 0.0f), Clean(style.shadowOffset.y, 0.0f));
    AddGlyphs(font, layout, offset, style.shadowColour);
  }
  AddGlyphs(font, layout, Vec2(0.0f), style.colour);
}
