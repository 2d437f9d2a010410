#include "platform/render/Texture.h"

#include <utility>
#include <vector>
#include "platform/host/Gl.h"

namespace {
GLuint Upload(GLenum format, const std::uint8_t* pixels, int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}
}  // namespace

Texture::Texture(const Image& image) : _width(image.Width()), _height(image.Height()) {
  if (image.Channels() == 1) {
    _id = Upload(GL_RED, image.Pixels().data(), _width, _height);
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
  _id = Upload(GL_RGBA, rgba.data(), _width, _height);
}

Texture::Texture(const std::uint8_t* pixels, int width, int height)
    : _width(width), _height(height) {
  _id = Upload(GL_RED, pixels, width, height);
}

Texture::~Texture() {
  if (_id) glDeleteTextures(1, &_id);
}

Texture::Texture(Texture&& other) noexcept
    : _id(std::exchange(other._id, 0)), _width(other._width), _height(other._height) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (_id) glDeleteTextures(1, &_id);
    _id = std::exchange(other._id, 0);
    _width = other._width;
    _height = other._height;
  }
  return *this;
}

Texture Texture::Load(const std::string& path) { return Texture(Image::Load(path)); }
