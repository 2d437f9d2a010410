/*
 * Moves pictures between files and a tightly packed byte array. Loading reads the whole file,
 * checks the dimensions from its header, and only then decodes to four channels; saving hands the
 * same array to the PNG writer. Failures on either path surface as a ContentError that carries the
 * path.
 */
#include "platform/render/Image.h"

#include "platform/core/ContentError.h"
#include "platform/persist/PlainFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// The system libstb carries the implementations; only the declarations are needed here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace {
constexpr int kMaxSide = 16384;  // pixels; larger files are refused rather than allocated
}

// _pixels is sized from the already clamped members, so they have to stay declared before it.
Image::Image(int width, int height, int channels)
    : _width(std::clamp(width, 0, kMaxSide)),
      _height(std::clamp(height, 0, kMaxSide)),
      _channels(std::clamp(channels, 1, 4)),
      _pixels(static_cast<std::size_t>(_width) * _height * _channels, 0) {}

Image Image::Load(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = PlainFile::Read(path, PlainFile::MaxAssetBytes);
  } catch (const ContentError& e) {
    throw ContentError("image file '" + path + "' could not be read (" + e.what() + ")");
  }
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  // Parses the header without decoding, so an oversized picture is refused before memory is spent
  // on its pixels.
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &n)) {
    const char* why = stbi_failure_reason();
    throw ContentError("image file '" + path + "' is not a readable image (" +
                       (why ? why : "unknown format") + ")");
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    throw ContentError("image file '" + path + "' is " + std::to_string(w) + "x" +
                       std::to_string(h) + " pixels, outside 1.." + std::to_string(kMaxSide));
  }
  // The final 4 makes stb expand to RGBA; n still receives the file's own channel count, so it
  // must not be used to size the copy.
  unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    throw ContentError("image file '" + path + "' could not be decoded (" +
                       (why ? why : "unknown error") + ")");
  }
  Image image(w, h, 4);
  // The sides passed the range check, so the constructor's clamp changed nothing and both buffers
  // hold w * h * 4 bytes.
  std::copy(data, data + image._pixels.size(), image._pixels.begin());
  stbi_image_free(data);
  return image;
}

void Image::SavePng(const std::string& path) const {
  if (_width <= 0 || _height <= 0) {
    throw ContentError("image for '" + path + "' is empty; nothing was written");
  }
  if (!stbi_write_png(path.c_str(), _width, _height, _channels, _pixels.data(),
                      _width * _channels)) {
    throw ContentError("image file '" + path + "' could not be written");
  }
}

Color Image::Pixel(int x, int y) const {
  // Outside the image reads as transparent black, so callers may sample past the edges.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  // In a 10 pixel wide RGBA image, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * _channels];
  const auto f = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
  switch (_channels) {
    case 1:
      return {f(p[0]), f(p[0]), f(p[0]), 1.0f};
    case 2:
      return {f(p[0]), f(p[0]), f(p[0]), f(p[1])};
    case 3:
      return {f(p[0]), f(p[1]), f(p[2]), 1.0f};
    default:
      return {f(p[0]), f(p[1]), f(p[2]), f(p[3])};
  }
}
