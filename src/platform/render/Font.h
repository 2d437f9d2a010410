#pragma once
// A TrueType font for the interface: exact metrics for measuring and laying out text
// at any size, and glyph atlases baked lazily at a few pixel sizes (others are scaled
// from the nearest; the largest sizes hold ASCII only, other text there is scaled up). Works
// without GL; the renderer uploads the atlases.
#include "platform/math/Math.h"
#include "platform/render/ScreenRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// One glyph to draw: its screen rectangle and where it sits in the atlas (0..1).
struct GlyphQuad {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
};

/// Glyphs of one laid-out string, all from atlas `atlas`.
struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  int atlas = 0;
};

/// Single-channel coverage bitmap of every glyph at one pixel size, rows top down.
struct FontAtlas {
  int pixelSize = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

/// A loaded font file. Not thread-safe: atlases bake on first use (or ahead, by whoever
/// holds the font alone, such as a loading thread).
class Font {
 public:
  static constexpr const char* kSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kSansBoldPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  /// Pixel sizes (em) the atlases are baked at.
  static constexpr std::array<int, 5> kAtlasSizes{16, 24, 32, 64, 128};

  /// Loads a .ttf; ContentError naming the file when it is missing or not a usable font.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Width in pixels of the widest line of UTF-8 `text` at em size `size` (pixels).
  float MeasureWidth(std::string_view text, float size) const;
  /// Distance between baselines of consecutive lines at `size`.
  float LineHeight(float size) const;
  /// Height above and depth below the baseline at `size` (both positive).
  float Ascent(float size) const;
  float Descent(float size) const;
  /// Lines of `text` after breaking at '\n' and, when maxWidth > 0, at spaces to fit it.
  std::vector<std::string> WrapLines(std::string_view text, float size, float maxWidth) const;
  /// Glyph quads of `text` aligned inside `rect`; wraps to the rect's width when `wrap`.
  TextLayout Layout(std::string_view text, float size, const ScreenRect& rect, TextAlign align,
                    TextVAlign valign, bool wrap) const;
  /// The atlas at index `index` of kAtlasSizes, baked now if it was not yet (or again
  /// after DropPixels).
  const FontAtlas& Atlas(int index) const;
  /// Frees the atlas's pixels once they are on the GPU; its glyph boxes stay for layout.
  void DropPixels(int index) const;
  /// Index into kAtlasSizes of the atlas that text at `size` is drawn from.
  static int AtlasIndexFor(float size);

  const std::string& Path() const { return _path; }
  /// Unique for the life of the process, so caches never confuse two fonts.
  std::uint64_t Id() const { return _id; }

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::string _path;
  std::uint64_t _id = 0;
};
