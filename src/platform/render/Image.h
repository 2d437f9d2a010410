#pragma once
// An 8-bit image in memory, rows top to bottom: sprites loaded from PNG files and
// screenshots written to them.
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

/// Pixels with 1 to 4 channels of 8 bits, first row at the top.
class Image {
 public:
  Image() = default;
  /// A black (transparent) image; sizes are clamped to 0..16384, channels to 1..4.
  Image(int width, int height, int channels);
  /// Loads a PNG (or any format stb_image reads) as RGBA; ContentError naming the file.
  static Image Load(const std::string& path);
  /// Writes a PNG; ContentError naming the file when it cannot be written.
  void SavePng(const std::string& path) const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  int Channels() const { return _channels; }
  std::vector<std::uint8_t>& Pixels() { return _pixels; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  /// Colour at (x, y) from the top-left, 0..1; missing channels read as grey/opaque.
  Color Pixel(int x, int y) const;

 private:
  int _width = 0;
  int _height = 0;
  int _channels = 4;
  std::vector<std::uint8_t> _pixels;
};
