#pragma once
// The interface layer of a frame: shapes, sprites and text in screen pixels, kept in
// the order they were added (later draws on top). Built on the CPU; the renderer draws it.
#include "platform/math/Math.h"
#include "platform/render/Font.h"
#include "platform/render/ScreenRect.h"

#include <cstddef>
#include <string_view>
#include <vector>

class Texture;

enum class FillMethod { None, Horizontal, Radial };

/// How an interface image is drawn.
struct ImageStyle {
  Color colour;
  const Texture* sprite = nullptr;  ///< null draws solid colour; must outlive the frame
  float cornerRadius = 0.0f;        ///< pixels; half the shorter side gives a pill or circle
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;        ///< 0..1, clamped
  bool fillFromEnd = false;       ///< horizontal: grows from the right; radial: anticlockwise
  float fillStartDegrees = 0.0f;  ///< radial: where the fill begins, 0 = top, clockwise
};

/// How interface text is drawn.
struct TextStyle {
  float size = 32.0f;  ///< em size in pixels
  Color colour;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = true;  ///< break lines at spaces to fit the rect's width
  bool shadow = false;
  Color shadowColour{0.0f, 0.0f, 0.0f, 0.6f};
  Vec2 shadowOffset{2.0f, 2.0f};  ///< pixels, right and down
};

/// One corner of an interface triangle, as the interface shader reads it.
struct UiVertex {
  Vec2 position{0.0f};  // pixels from the top-left
  Vec2 uv{0.0f};
  Vec4 colour{1.0f};              // premultiplied alpha
  Vec2 local{0.0f};               // pixels from the centre of the whole shape
  Vec2 halfSize{0.0f};            // of the whole shape
  float radius = 0.0f;            // corner radius; 0 leaves the edges hard
  float mode = 0.0f;              // 0 solid, 1 sprite, 2 text coverage
  Vec3 radial{2.0f, 0.0f, 1.0f};  // fill amount (>= 1: none), start radians, +1 clockwise
};

/// Which texture a run of triangles samples.
struct UiTextureRef {
  const Texture* texture = nullptr;
  const Font* font = nullptr;  // with `atlas`, when drawing text
  int atlas = 0;
  bool operator==(const UiTextureRef&) const = default;
};

/// A run of consecutive triangles sharing one texture.
struct UiDrawCommand {
  UiTextureRef texture;
  std::size_t first = 0;  // vertex index
  std::size_t count = 0;  // vertices
};

/// The frame's interface draws, batched by texture in submission order.
class UiBatch {
 public:
  void Clear();
  /// An image: solid or sprite, optionally rounded, optionally partly filled.
  void Draw(const ScreenRect& rect, const ImageStyle& style);
  void Rect(const ScreenRect& rect, Color colour);
  void RoundedRect(const ScreenRect& rect, float radius, Color colour);
  void Circle(Vec2 centre, float radius, Color colour);
  void Sprite(const ScreenRect& rect, const Texture& sprite, Color tint = {});
  /// Text inside `rect`, aligned per style, with its shadow drawn first when enabled.
  void DrawText(const Font& font, std::string_view text, const ScreenRect& rect,
                const TextStyle& style);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<UiDrawCommand>& Commands() const { return _commands; }

 private:
  void AddQuad(const UiTextureRef& texture, const UiVertex& topLeft, const UiVertex& bottomRight);
  void AddGlyphs(const Font& font, const TextLayout& layout, Vec2 offset, Color colour);

  std::vector<UiVertex> _vertices;
  std::vector<UiDrawCommand> _commands;
};
