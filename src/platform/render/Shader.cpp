/*
 * Turns a pair of GLSL sources into a linked GL program and sets its uniforms. The constructor
 * adapts each source to the host, compiles both stages and links them, and a failure at any step
 * frees the GL objects made so far and throws with the driver's log. The setters go through
 * Location, which remembers what GL answered for each name. They write to whichever program is
 * current, so Use has to come before Set.
 */
#include "platform/render/Shader.h"

#include "platform/core/ContentError.h"

#include <glm/gtc/type_ptr.hpp>
#include <string_view>
#include <vector>
#include "platform/host/Gl.h"

namespace {
std::string ShaderLog(GLuint shader) {
  // The reported length counts the terminating zero and is 0 when there is no log; the buffer of
  // at least one zeroed byte then yields an empty string.
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log.data();
}

// The sources are written for GLSL 3.30 core; the host's own first lines take the place
// of their version line, so the same text compiles as GLSL ES 3.00 in the browser.
std::string ForHost(const char* source) {
  static constexpr std::string_view kVersion = "#version 330 core\n";
  const std::string_view text = source;
  // The match is exact and at the very start: a source that opens with a blank line or another
  // version is passed on unchanged.
  if (text.substr(0, kVersion.size()) != kVersion) return std::string(text);
  return Gl::ShaderPreamble() + std::string(text.substr(kVersion.size()));
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  const std::string text = ForHost(source);
  // `text` has to stay alive until glShaderSource returns, which copies the string; the null
  // length array means it is zero-terminated.
  const char* lines = text.c_str();
  glShaderSource(shader, 1, &lines, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    throw ContentError("shader '" + name + "' (" +
                       (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       ") failed to compile: " + log);
  }
  return shader;
}
}  // namespace

Shader::Shader(std::string name, const char* vertexSource, const char* fragmentSource)
    : _name(std::move(name)) {
  const GLuint vs = Compile(_name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  // The vertex shader is a bare GL name that no destructor frees, so it is deleted here before the
  // error goes on.
  try {
    fs = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  // An attached shader is only marked for deletion, so the program keeps both until it is deleted
  // itself.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ProgramLog(_program);
    // A constructor that throws never reaches the destructor, so the program is released by hand.
    glDeleteProgram(_program);
    throw ContentError("shader '" + _name + "' failed to link: " + log);
  }
}

Shader::~Shader() {
  if (_program) glDeleteProgram(_program);
}

void Shader::Use() const { glUseProgram(_program); }

int Shader::Location(const char* uniform) const {
  const auto it = _locations.find(uniform);
  if (it != _locations.end()) return it->second;
  // A missing uniform's -1 is cached too, so GL is asked once per name. The cache holds because
  // the program is linked once, in the constructor.
  const int loc = glGetUniformLocation(_program, uniform);
  _locations.emplace(uniform, loc);
  return loc;
}

void Shader::Set(const char* u, int v) const { glUniform1i(Location(u), v); }
void Shader::Set(const char* u, float v) const { glUniform1f(Location(u), v); }
void Shader::Set(const char* u, Vec2 v) const { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, Vec3 v) const { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, Vec4 v) const { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void Shader::Set(const char* u, const glm::mat3& v) const {
  // glm stores matrices by column, as GL expects, hence no transpose.
  glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void Shader::Set(const char* u, const Mat4& v) const {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
