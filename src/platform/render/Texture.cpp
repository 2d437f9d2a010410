#include "platform/render/Texture.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "platform/host/Gl.h"

namespace {
// Halves an RGBA level with a 2x2 box (edges of odd sizes repeat their last row or column).
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& src, int width, int height,
                                    int& outWidth, int& outHeight) {
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
  for (int y = 0; y < outHeight; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < 4; ++c) {
        const auto at = [&](int px, int py) {
          return static_cast<int>(src[(static_cast<std::size_t>(py) * width + px) * 4 + c]);
        };
        out[(static_cast<std::size_t>(y) * outWidth + x) * 4 + c] =
            static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  }
  return out;
}

GLuint Create(GLint minFilter) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}
}  // namespace

Texture::Texture(const Image& image) : _width(image.Width()), _height(image.Height()) {
  if (image.Channels() == 1) {
    *this = Texture(image.Pixels().data(), _width, _height);
    return;
  }
  // Premultiplied alpha keeps filtered edges of transparent sprites free of dark fringes.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(_width) * _height * 4);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      const Color c = image.Pixel(x, y);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
      p[0] = static_cast<std::uint8_t>(c.r * c.a * 255.0f + 0.5f);
      p[1] = static_cast<std::uint8_t>(c.g * c.a * 255.0f + 0.5f);
      p[2] = static_cast<std::uint8_t>(c.b * c.a * 255.0f + 0.5f);
      p[3] = static_cast<std::uint8_t>(c.a * 255.0f + 0.5f);
    }
  }
  // The smaller levels are made here rather than by the driver: a software rasterizer
  // generates them with shaders of its own, compiled on the first texture that asks.
  _id = Create(GL_LINEAR_MIPMAP_LINEAR);
  int level = 0, w = _width, h = _height;
  while (true) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (w == 1 && h == 1) break;
    int nw = 0, nh = 0;
    rgba = HalveRgba(rgba, w, h, nw, nh);
    w = nw;
    h = nh;
    ++level;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

Texture::Texture(const std::uint8_t* pixels, int width, int height)
    : _width(width), _height(height) {
  // Glyph atlases come at several sizes and text is drawn from the nearest one above its
  // size, never minified by half or more: one level with linear filtering is enough.
  _id = Create(GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

Texture::~Texture() {
  if (_id) glDeleteTextures(1, &_id);
}

Texture::Texture(Texture&& other) noexcept
    : _id(std::exchange(other._id, 0)), _width(other._width), _height(other._height) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this test, self-assignment would delete the texture it is about to keep.
  if (this != &other) {
    if (_id) glDeleteTextures(1, &_id);
    _id = std::exchange(other._id, 0);
    _width = other._width;
    _height = other._height;
  }
  return *this;
}

Texture Texture::Load(const std::string& path) { return Texture(Image::Load(path)); }
