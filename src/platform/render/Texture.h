#pragma once
// A 2-D GL texture for the interface: sprites (premultiplied RGBA) and glyph atlases
// (single-channel coverage). Needs a current GL context.
#include "platform/render/Image.h"

#include <cstdint>

/// An uploaded texture with linear filtering and clamped edges.
class Texture {
 public:
  /// Uploads an image, premultiplying alpha (RGBA sprites), or as coverage (1 channel).
  explicit Texture(const Image& image);
  /// Uploads single-channel coverage `pixels` of width x height, rows top down.
  Texture(const std::uint8_t* pixels, int width, int height);
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Loads a sprite file; ContentError naming the file.
  static Texture Load(const std::string& path);

  unsigned Id() const { return _id; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  unsigned _id = 0;
  int _width = 0;
  int _height = 0;
};
