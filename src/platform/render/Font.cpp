/*
 * Turns a TrueType or OpenType file into glyph atlases and positioned text quads. The constructor
 * checks and parses the file once and gives each supported character a slot, the index shared by
 * the glyph, advance and baked tables. Text then runs through WrapLines and DecodeUtf8 to slots,
 * and Layout moves a pen over them. Atlases are baked on first use by const methods that write
 * mutable caches without a lock, so calls on one font must not overlap.
 */
#include "platform/render/Font.h"

#include "platform/core/ContentError.h"
#include "platform/persist/PlainFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

// Declarations only: the implementation comes from the system libstb.
#include <stb_truetype.h>

namespace {
constexpr int kPadding = 2;          // pixels around each glyph so filtering never bleeds
constexpr float kMaxSize = 1000.0f;  // pixels; anything larger is clamped
constexpr char32_t kReplacement = U'?';
// Atlases from this index on (the large sizes, most of the atlases' memory) hold the
// printable ASCII glyphs only, which is all the game writes; a text with any other
// character at those sizes is drawn from the largest atlas before it, scaled up.
constexpr int kFirstAsciiAtlas = 3;

// Starts at 1, so 0 is free to mean no font; atomic, so fonts built on different threads get
// different ids.
std::atomic<std::uint64_t> gNextFontId{1};

// Latin-1 plus the punctuation, arrows and marks an interface tends to use.
std::vector<char32_t> Charset() {
  std::vector<char32_t> cs;
  // Code points 127 to 159 are control codes with nothing to draw, hence the gap between this loop
  // and the next.
  for (char32_t c = 32; c < 127; ++c) cs.push_back(c);
  for (char32_t c = 160; c < 256; ++c) cs.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                     U'\u2026', U'\u20AC', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605',
                     U'\u2713', U'\u2715', U'\u221E', U'\u2212'}) {
    cs.push_back(c);
  }
  return cs;
}

// Decodes UTF-8; malformed sequences become U+FFFD and never stop the decoding.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC, the
      // euro sign.
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a good character behind a broken one survives: C3 41 gives
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Font files are big-endian. Neither reader checks its range; the caller must know the bytes
// exist.
std::uint16_t ReadU16(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint16_t>((d[at] << 8) | d[at + 1]);
}
std::uint32_t ReadU32(const std::vector<unsigned char>& d, std::size_t at) {
  return (static_cast<std::uint32_t>(d[at]) << 24) | (static_cast<std::uint32_t>(d[at + 1]) << 16) |
         (static_cast<std::uint32_t>(d[at + 2]) << 8) | d[at + 3];
}

// stb_truetype trusts the table directory; check that every table lies inside the file
// so a truncated or damaged font is refused instead of read out of bounds.
bool TablesInBounds(const std::vector<unsigned char>& d) {
  if (d.size() < 12) return false;
  const std::uint32_t tag = ReadU32(d, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */ && tag != 0x4F54544Fu /* 'OTTO' */) {
    return false;
  }
  const std::size_t count = ReadU16(d, 4);
  // The directory itself must fit before its 16-byte records are read in the loop.
  if (count == 0 || 12 + count * 16 > d.size()) return false;
  for (std::size_t t = 0; t < count; ++t) {
    const std::size_t rec = 12 + t * 16;
    // Held in 64 bits so the sum cannot wrap: 0xFFFFFFF0 + 0x20 would be 0x10 in 32 bits and pass
    // the check.
    const std::uint64_t offset = ReadU32(d, rec + 8);
    const std::uint64_t length = ReadU32(d, rec + 12);
    if (offset + length > d.size()) return false;
  }
  return true;
}

// A glyph stays empty when it has no ink, like a space, or when its atlas leaves it out; Layout
// then moves the pen without adding a quad.
struct BakedGlyph {
  Vec2 uvMin{0.0f}, uvMax{0.0f};
  Vec2 offsetMin{0.0f}, offsetMax{0.0f};  // pixels from the pen on the baseline, y down
  bool empty = true;
};
}  // namespace

// charset, glyphIndex, advance and each filled baked table run in parallel by slot. info keeps a
// pointer into data, so data must not change or be reallocated once the font is initialised.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unitsPerEmScale = 0.0f;              // multiply by the pixel size to get the stbtt scale
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  std::vector<char32_t> charset;
  std::unordered_map<char32_t, int> indexOf;  // codepoint -> slot in charset
  std::vector<int> glyphIndex;                // per slot
  std::vector<int> advance;                   // per slot, font units
  int fallbackSlot = 0;
  mutable std::array<std::unique_ptr<FontAtlas>, kAtlasSizes.size()> atlases;
  mutable std::array<std::vector<BakedGlyph>, kAtlasSizes.size()> baked;

  int Slot(char32_t cp) const {
    const auto it = indexOf.find(cp);
    return it == indexOf.end() ? fallbackSlot : it->second;
  }
  float Scale(float size) const { return unitsPerEmScale * size; }
  // Takes slots, not code points, and returns font units, usually negative for pairs that tuck
  // together.
  float Kern(int a, int b) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, glyphIndex[a], glyphIndex[b]));
  }
  // Advance of a whole line in font units, kerning included.
  float LineUnits(const std::u32string& line) const {
    // Sums advances and pair kerning the same way Layout moves its pen. The two must stay in step,
    // or centred and right-aligned lines would drift.
    float w = 0.0f;
    int prev = -1;
    for (char32_t cp : line) {
      const int s = Slot(cp);
      if (prev >= 0) w += Kern(prev, s);
      w += static_cast<float>(advance[s]);
      prev = s;
    }
    return w;
  }
  void Bake(int index) const;
};

// Works in two passes: the first measures the glyphs and packs them into rows, which settles the
// height, and the second draws them into the allocated pixels. Running it again rebuilds an atlas
// whose pixels were dropped.
void Font::Impl::Bake(int index) const {
  const int px = kAtlasSizes[index];
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px));
  const int width = px <= 24 ? 512 : (px <= 64 ? 1024 : 2048);
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes(charset.size());
  std::vector<std::pair<int, int>> at(charset.size());
  int x = kPadding, y = kPadding, rowHeight = 0;
  for (std::size_t s = 0; s < charset.size(); ++s) {
    Box& b = boxes[s];
    if (index >= kFirstAsciiAtlas && charset[s] >= 127) {
      // The zero box takes no room in the rows and makes the drawing pass skip this slot, leaving
      // its glyph empty.
      b = {0, 0, 0, 0};
      continue;
    }
    stbtt_GetGlyphBitmapBox(&info, glyphIndex[s], scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
    const int w = std::max(b.x1 - b.x0, 0);
    const int h = std::max(b.y1 - b.y0, 0);
    // Starts a new row when the glyph and its right-hand padding do not fit: in a 512-wide atlas,
    // x = 500 with w = 12 needs 514.
    if (x + w + kPadding > width) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    at[s] = {x, y};
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
  }
  // Rows end where the glyphs do (rounded to 4): GL 3.3 and WebGL 2 take any size, and
  // the largest atlas would otherwise be half empty.
  const int height = std::max(4, (y + rowHeight + kPadding + 3) / 4 * 4);

  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelSize = px;
  atlas->width = width;
  atlas->height = height;
  atlas->pixels.assign(static_cast<std::size_t>(width) * height, 0);
  std::vector<BakedGlyph> glyphs(charset.size());
  for (std::size_t s = 0; s < charset.size(); ++s) {
    const Box& b = boxes[s];
    const int w = b.x1 - b.x0;
    const int h = b.y1 - b.y0;
    if (w <= 0 || h <= 0) continue;
    const auto [gx, gy] = at[s];
    // Draws straight into the atlas; passing the atlas width as the stride puts each glyph row on
    // its own atlas row.
    stbtt_MakeGlyphBitmap(&info, &atlas->pixels[static_cast<std::size_t>(gy) * width + gx], w, h,
                          width, scale, scale, glyphIndex[s]);
    BakedGlyph& g = glyphs[s];
    g.empty = false;
    g.uvMin = {static_cast<float>(gx) / width, static_cast<float>(gy) / height};
    g.uvMax = {static_cast<float>(gx + w) / width, static_cast<float>(gy + h) / height};
    // Offsets are in pixels at the baked size, so Layout multiplies them by its own scale factor.
    g.offsetMin = {static_cast<float>(b.x0), static_cast<float>(b.y0)};
    g.offsetMax = {static_cast<float>(b.x1), static_cast<float>(b.y1)};
  }
  // Destroys any earlier atlas object at this index, so a reference from Atlas() does not outlive
  // a rebake.
  atlases[index] = std::move(atlas);
  baked[index] = std::move(glyphs);
}

Font::Font(const std::string& path) : _impl(std::make_unique<Impl>()), _path(path) {
  try {
    _impl->data = PlainFile::Read(path, PlainFile::MaxAssetBytes);
  } catch (const ContentError& e) {
    throw ContentError("font file '" + path + "' could not be opened (" + e.what() + ")");
  }
  // Must come before stbtt_InitFont, which follows the table offsets without checking them.
  if (!TablesInBounds(_impl->data)) {
    throw ContentError("font file '" + path + "' is not a TrueType font or is damaged");
  }
  Impl& f = *_impl;
  if (!stbtt_InitFont(&f.info, f.data.data(), 0)) {
    throw ContentError("font file '" + path + "' could not be read as a TrueType font");
  }
  // The scale for one pixel per em; since scaling is linear, other sizes just multiply it. With
  // 2048 units per em, size 32 gives 1/64.
  f.unitsPerEmScale = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
  stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
  // Written as a negated comparison so that a NaN scale is refused too.
  if (!(f.unitsPerEmScale > 0.0f) || f.ascent - f.descent <= 0) {
    throw ContentError("font file '" + path + "' has no usable metrics");
  }
  for (char32_t cp : Charset()) {
    const int g = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
    // Glyph 0 is the missing-glyph shape. Space keeps a slot even then, as otherwise it would be
    // drawn as a question mark.
    if (g == 0 && cp != U' ') continue;  // the font lacks it: drawn as the fallback
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, g, &adv, &lsb);
    f.indexOf[cp] = static_cast<int>(f.charset.size());
    f.charset.push_back(cp);
    f.glyphIndex.push_back(g);
    f.advance.push_back(adv);
  }
  const auto fallback = f.indexOf.find(kReplacement);
  // Guarantees that Slot() always has a fallback to return.
  if (fallback == f.indexOf.end() || f.indexOf.find(U'A') == f.indexOf.end()) {
    throw ContentError("font file '" + path + "' lacks basic Latin glyphs");
  }
  f.fallbackSlot = fallback->second;
  _id = gNextFontId++;
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

namespace {
// NaN, infinite and negative sizes all become 0, which Layout answers with no glyphs.
float CleanSize(float size) {
  return std::isfinite(size) ? std::clamp(size, 0.0f, kMaxSize) : 0.0f;
}
}  // namespace

float Font::MeasureWidth(std::string_view text, float size) const {
  size = CleanSize(size);
  float widest = 0.0f;
  // A width limit of 0 turns wrapping off, so the text is split at newlines only and the widest
  // line counts.
  for (const std::string& line : WrapLines(text, size, 0.0f)) {
    widest = std::max(widest, _impl->LineUnits(DecodeUtf8(line)) * _impl->Scale(size));
  }
  return widest;
}

float Font::LineHeight(float size) const {
  const Impl& f = *_impl;
  // Descent is normally negative in font units, so subtracting it adds: (1900 + 500 + 0) / 64 =
  // 37.5 at size 32 with 2048 units per em.
  return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.Scale(CleanSize(size));
}

float Font::Ascent(float size) const {
  return static_cast<float>(_impl->ascent) * _impl->Scale(CleanSize(size));
}

float Font::Descent(float size) const {
  return static_cast<float>(-_impl->descent) * _impl->Scale(CleanSize(size));
}

// Returns at least one line, even for empty text, and Layout relies on that when it computes
// lines.size() - 1. A trailing newline yields a final empty line.
std::vector<std::string> Font::WrapLines(std::string_view text, float size, float maxWidth) const {
  std::vector<std::string> lines;
  const float scale = _impl->Scale(CleanSize(size));
  const bool wrap = std::isfinite(maxWidth) && maxWidth > 0.0f && scale > 0.0f;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap) {
      lines.emplace_back(para);
    } else {
      // Greedy: take words while the line still fits; a single long word overflows.
      std::string line;
      std::size_t pos = 0;
      // The <= lets an empty paragraph run once and keeps a trailing space, which shows up as one
      // last empty word.
      while (pos <= para.size()) {
        std::size_t sp = para.find(' ', pos);
        if (sp == std::string_view::npos) sp = para.size();
        const std::string_view word = para.substr(pos, sp - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The whole candidate is measured again so kerning across the space counts. An empty line
        // takes any word, so an overlong one gets a line to itself with no blank line before it.
        if (!line.empty() && _impl->LineUnits(DecodeUtf8(candidate)) * scale > maxWidth) {
          lines.push_back(line);
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        pos = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Picks the first atlas at least as large as the text, so glyphs are normally shrunk; past the
// last one they are enlarged. The 0.01 absorbs rounding: 24.005 would still use a 24-pixel atlas.
// The sizes must be in ascending order.
int Font::AtlasIndexFor(float size) {
  for (std::size_t i = 0; i < kAtlasSizes.size(); ++i) {
    if (size <= static_cast<float>(kAtlasSizes[i]) + 0.01f) return static_cast<int>(i);
  }
  return static_cast<int>(kAtlasSizes.size()) - 1;
}

const FontAtlas& Font::Atlas(int index) const {
  index = std::clamp(index, 0, static_cast<int>(kAtlasSizes.size()) - 1);
  const auto& atlas = _impl->atlases[index];
  // Bakes on first use and again after DropPixels has emptied the pixels.
  if (!atlas || atlas->pixels.empty()) _impl->Bake(index);
  return *_impl->atlases[index];
}

void Font::DropPixels(int index) const {
  index = std::clamp(index, 0, static_cast<int>(kAtlasSizes.size()) - 1);
  // Swapping with a temporary releases the memory, which clear() would keep. The glyph table
  // stays, so Layout goes on working without a new bake.
  if (_impl->atlases[index]) std::vector<std::uint8_t>().swap(_impl->atlases[index]->pixels);
}

TextLayout Font::Layout(std::string_view text, float size, const ScreenRect& rect, TextAlign align,
                        TextVAlign valign, bool wrap) const {
  TextLayout out;
  size = CleanSize(size);
  if (size <= 0.0f) return out;
  const Impl& f = *_impl;
  out.atlas = AtlasIndexFor(size);
  // Every byte of a non-ASCII UTF-8 character has its top bit set. A single one moves the whole
  // text to the smaller atlas, since a layout names just one.
  if (out.atlas >= kFirstAsciiAtlas &&
      std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
    out.atlas = kFirstAsciiAtlas - 1;
  // Tests the glyph table rather than the pixels, so laying out text does not rebake an atlas
  // whose pixels were dropped.
  if (f.baked[out.atlas].empty()) Atlas(out.atlas);
  const std::vector<BakedGlyph>& baked = f.baked[out.atlas];
  const float scale = f.Scale(size);
  const float k = size / static_cast<float>(kAtlasSizes[out.atlas]);
  // At a baked size, glyph boxes are whole pixels: keep them on the pixel grid.
  const bool snap = std::abs(k - 1.0f) < 1e-4f;

  const std::vector<std::string> lines = WrapLines(text, size, wrap ? rect.width : 0.0f);
  const float lineHeight = LineHeight(size);
  // Runs from the first line's ascent to the last line's descent, so the last line adds no line
  // gap.
  const float blockHeight =
      static_cast<float>(lines.size() - 1) * lineHeight + Ascent(size) + Descent(size);
  float top = rect.y;
  if (valign == TextVAlign::Middle) top = rect.y + (rect.height - blockHeight) * 0.5f;
  if (valign == TextVAlign::Bottom) top = rect.y + rect.height - blockHeight;
  float baseline = std::round(top + Ascent(size));
  for (const std::string& line : lines) {
    const std::u32string cps = DecodeUtf8(line);
    const float width = f.LineUnits(cps) * scale;
    float pen = rect.x;
    // With x = 10, a 100-wide rect and a 40-wide line, the pen starts at 40. A line wider than the
    // rect sticks out equally on both sides.
    if (align == TextAlign::Center) pen = rect.x + (rect.width - width) * 0.5f;
    if (align == TextAlign::Right) pen = rect.x + rect.width - width;
    pen = std::round(pen);
    int prev = -1;
    for (char32_t cp : cps) {
      const int s = f.Slot(cp);
      if (prev >= 0) pen += f.Kern(prev, s) * scale;
      const BakedGlyph& g = baked[s];
      if (!g.empty) {
        // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do
        // not pile up along the line.
        const float x = snap ? std::round(pen) : pen;
        out.glyphs.push_back({Vec2(x, baseline) + g.offsetMin * k,
                              Vec2(x, baseline) + g.offsetMax * k, g.uvMin, g.uvMax});
      }
      pen += static_cast<float>(f.advance[s]) * scale;
      prev = s;
    }
    baseline += lineHeight;
  }
  return out;
}
