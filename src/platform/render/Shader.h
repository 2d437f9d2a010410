#pragma once
// A linked GL program from embedded GLSL sources. Needs a current GL context.
#include "platform/math/Math.h"

#include <string>
#include <unordered_map>

/// A compiled and linked shader program with cached uniform locations.
class Shader {
 public:
  /// Compiles and links; ContentError with the GL log, naming the shader, on failure.
  Shader(std::string name, const char* vertexSource, const char* fragmentSource);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  void Use() const;
  /// Location of a uniform, -1 when the program has none of that name (setting it is a no-op).
  int Location(const char* uniform) const;
  void Set(const char* uniform, int value) const;
  void Set(const char* uniform, float value) const;
  void Set(const char* uniform, Vec2 value) const;
  void Set(const char* uniform, Vec3 value) const;
  void Set(const char* uniform, Vec4 value) const;
  void Set(const char* uniform, const glm::mat3& value) const;
  void Set(const char* uniform, const Mat4& value) const;

 private:
  std::string _name;
  unsigned _program = 0;
  mutable std::unordered_map<std::string, int> _locations;
};
