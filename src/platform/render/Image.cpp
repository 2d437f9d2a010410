/*
 * Holds 8-bit pixels, reads them from image files through stb_image and writes them out as PNG.
 * Rows are packed without gaps, and loading, saving and pixel lookup all depend on that. Failures
 * to load or save are thrown as ContentError.
 */
#include "platform/render/Image.h"

#include "platform/core/ContentError.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// The system libstb carries the implementations; only the declarations are needed here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace {
constexpr int kMaxSide = 16384;  // pixels; larger files are refused rather than allocated
}

// The pixel count uses the clamped members, so they must stay declared before _pixels.
Image::Image(int width, int height, int channels)
    : _width(std::clamp(width, 0, kMaxSide)),
      _height(std::clamp(height, 0, kMaxSide)),
      _channels(std::clamp(channels, 1, 4)),
      _pixels(static_cast<std::size_t>(_width) * _height * _channels, 0) {}

Image Image::Load(const std::string& path) {
  // Closes the file on every way out, throws included.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw ContentError("image file '" + path + "' could not be opened");
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_file(file.get(), &w, &h, &n)) {
    const char* why = stbi_failure_reason();
    throw ContentError("image file '" + path + "' is not a readable image (" +
                       (why ? why : "unknown format") + ")");
  }
  // Checked from the header alone, before the decoder allocates room for the pixels.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    throw ContentError("image file '" + path + "' is " + std::to_string(w) + "x" +
                       std::to_string(h) + " pixels, outside 1.." + std::to_string(kMaxSide));
  }
  std::fseek(file.get(), 0, SEEK_SET);
  // Asks for four channels whatever the file has; n still reports the file's own count, so it
  // isn't used below.
  unsigned char* data = stbi_load_from_file(file.get(), &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    throw ContentError("image file '" + path + "' could not be decoded (" +
                       (why ? why : "unknown error") + ")");
  }
  Image image(w, h, 4);
  std::copy(data, data + image._pixels.size(), image._pixels.begin());
  stbi_image_free(data);
  return image;
}

void Image::SavePng(const std::string& path) const {
  if (_width <= 0 || _height <= 0) {
    throw ContentError("image for '" + path + "' is empty; nothing was written");
  }
  // The last argument is the row length in bytes.
  if (!stbi_write_png(path.c_str(), _width, _height, _channels, _pixels.data(),
                      _width * _channels)) {
    throw ContentError("image file '" + path + "' could not be written");
  }
}

Color Image::Pixel(int x, int y) const {
  // Outside the image reads as transparent black.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  // In an image 10 wide with 4 channels, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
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
