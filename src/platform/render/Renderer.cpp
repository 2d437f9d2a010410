/*
 * Draws one frame on OpenGL: a 3D view made of camera passes, then the interface on top.
 * BeginFrame picks where the view goes, either the frame itself or an offscreen target that may be
 * smaller or multisampled. BeginCamera stores the pass that Draw and DrawParticles later read, so
 * it has to come before them. EndFrame copies the target into the frame and then draws the
 * vertices gathered in the interface batch since BeginFrame. Shaders, sprites and font textures
 * are created at first use and kept. The methods share GL state, so they put back the depth and
 * blend settings they change.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>
#include "platform/host/Gl.h"

namespace {
// Fog shared by the mesh and particle shaders: 1 keeps the surface colour, 0 is all fog.
#define PITLANE_FOG_GLSL                                                                     \
  "uniform int uFogMode;\n"                                                                  \
  "uniform vec3 uFogColour;\n"                                                               \
  "uniform vec3 uFogParams; // start, end, density\n"                                        \
  "float FogFactor(float d) {\n"                                                             \
  "  if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, " \
  "1e-4), 0.0, 1.0);\n"                                                                      \
  "  if (uFogMode == 2) return exp(-uFogParams.z * d);\n"                                    \
  "  return 1.0;\n"                                                                          \
  "}\n"

// The normal gets only the model's matrix and not the view's, so it stays in world space, where
// uLightDirection is given too. The view-space position is passed on because its length is the
// distance from the camera that fog needs.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
out vec3 vNormal;
out vec4 vColour;
out vec3 vViewPosition;  // distance is taken per fragment: it does not interpolate linearly
void main() {
  vec4 view = uView * (uModel * vec4(aPosition, 1.0));
  vViewPosition = view.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColour = aColour * uTint;
  gl_Position = uProjection * view;
}
)";

// The normal is normalized again because interpolation and the normal matrix both change its
// length. The ambient factor runs from 1.0 for a face pointing straight up, through 0.85 for a
// wall, to 0.7 for one pointing down.
constexpr const char* kMeshFragment = "#version 330 core\n" PITLANE_FOG_GLSL R"(
in vec3 vNormal;
in vec4 vColour;
in vec3 vViewPosition;
uniform vec3 uLightDirection;  // unit, the way the light travels
uniform vec3 uLightColour;     // colour times intensity
uniform vec3 uAmbient;
out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // A touch more ambient on faces that look at the sky keeps shadowed sides readable.
  float sky = 0.85 + 0.15 * n.y;
  vec3 lit = vColour.rgb * (uAmbient * sky + uLightColour * diffuse);
  fragColour = vec4(mix(uFogColour, lit, FogFactor(length(vViewPosition))), vColour.a);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// whose triangle contains the whole clip square. A vertex array must still be bound, which is what
// _emptyVao is for.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle covering the screen.
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Subtracting two points on the pixel's ray cancels the camera position and leaves only a
// direction. Below the horizon t is 0, giving the pure horizon colour; from dir.y 0.45 upwards,
// about 27 degrees, the colour is fully uTop.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColour;
void main() {
  // The world direction through this pixel, whatever the depth range convention.
  vec4 a = uInverseViewProjection * vec4(vNdc, 0.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float t = clamp(dir.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uTop, pow(smoothstep(0.0, 0.45, t), 0.6));
  // Half a step of noise hides banding in the long, gentle gradient.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  fragColour = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

// There is no model matrix because DrawParticles has already turned the corners towards the camera
// and placed them in world space.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aShape;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColour;
out float vShape;
out vec3 vViewPosition;
void main() {
  vec4 view = uView * vec4(aPosition, 1.0);
  vViewPosition = view.xyz;
  vCorner = aCorner;
  vColour = aColour;
  vShape = aShape;
  gl_Position = uProjection * view;
}
)";

constexpr const char* kParticleFragment = "#version 330 core\n" PITLANE_FOG_GLSL R"(
in vec2 vCorner;
in vec4 vColour;
in float vShape;
in vec3 vViewPosition;
out vec4 fragColour;
void main() {
  float r = length(vCorner);
  float alpha = 1.0;
  if (vShape > 1.5) alpha = 1.0 - smoothstep(0.35, 1.0, r);
  else if (vShape > 0.5) alpha = 1.0 - smoothstep(1.0 - fwidth(r) * 1.5, 1.0, r);
  if (alpha <= 0.0) discard;
  vec3 c = mix(uFogColour, vColour.rgb, FogFactor(length(vViewPosition)));
  fragColour = vec4(c, vColour.a * alpha);
}
)";

// Maps pixels with y down to clip space with y up: on a screen 800 wide x 0 becomes -1 and x 800
// becomes 1, while y 0 becomes 1, the top. The flat outputs are taken from one vertex per
// triangle, so a quad's vertices need to carry equal values there.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
layout(location = 7) in vec3 aRadial;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out float vRadius;
flat out float vMode;
flat out vec3 vRadial;
void main() {
  vUv = aUv;
  vColour = aColour;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vRadius = aRadius;
  vMode = aMode;
  vRadial = aRadial;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

// Mode 0 is plain colour, 1 multiplies by the texture and 2 takes the red channel as coverage.
// RoundedBox is a signed distance, negative inside, so 0.5 minus it fades over one unit centred on
// the edge. The coverage scales the whole colour, not just alpha, because the colour is
// premultiplied. The radial part keeps a fraction x of a turn from angle y in direction z: (0.25,
// 0, 1) keeps the quarter between top and right. The mod is needed because atan gives negative
// angles on the left half.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in float vRadius;
flat in float vMode;
flat in vec3 vRadial;
uniform sampler2D uTexture;
out vec4 fragColour;
const float kTwoPi = 6.28318530718;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = vColour;
  if (vMode > 1.5) c *= texture(uTexture, vUv).r;
  else if (vMode > 0.5) c *= texture(uTexture, vUv);
  if (vRadius > 0.0) c *= clamp(0.5 - RoundedBox(vLocal, vHalfSize, vRadius), 0.0, 1.0);
  if (vRadial.x < 1.0) {
    // Angle clockwise from the top of the screen (y points down).
    float angle = atan(vLocal.x, -vLocal.y);
    float along = mod((angle - vRadial.y) * vRadial.z, kTwoPi);
    if (along > vRadial.x * kTwoPi) discard;
  }
  if (c.a <= 0.0) discard;
  fragColour = c;
}
)";

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
Vec4 Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// The numbers 1, 2 and 0 have to match the branches of FogFactor, and the shader must be in use
// already. Linear fog from 10 to 60 gives 0.5 at distance 35. A negative density would make the
// exponential exceed 1 and push mix past the surface colour, so it is raised to 0.
void SetFog(const Shader& s, const Fog& fog) {
  s.Set("uFogMode", fog.mode == FogMode::Linear ? 1 : (fog.mode == FogMode::Exponential ? 2 : 0));
  s.Set("uFogColour", Rgb(fog.colour));
  s.Set("uFogParams", Vec3(fog.start, fog.end, std::max(fog.density, 0.0f)));
}

// The constructor describes this layout to GL with offsetof, at the locations kParticleVertex
// declares, so a new field needs changes in both places. The corner runs from -1 to 1 on both axes
// and gives the fragment shader its distance from the centre.
struct ParticleVertex {
  Vec3 position;
  Vec2 corner;
  Vec4 colour;
  float shape;
};

// True when the box lies wholly beyond one plane of the clip volume.
bool OutsideView(const Mat4& clipFromModel, Vec3 lo, Vec3 hi) {
  // Counts, per clip plane, how many of the eight corners lie beyond it. Comparing with w before
  // any division keeps the test valid for corners behind the camera, where w is negative.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vec4 c = clipFromModel * Vec4(corner, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  // Only a plane with all eight corners beyond it proves the box invisible. A box that misses the
  // view near a corner of it, with its corners split between two planes, returns false and is
  // drawn, which costs time but loses nothing.
  for (const int n : outside) {
    if (n == 8) return true;
  }
  return false;
}

struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};
// The 3D view's own target onto the frame, stretched with linear filtering.
constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is written as 1 so that whatever alpha blended particles left in the target does not reach
// the frame.
constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  fragColour = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// The order must match the Programs enum, because Program() uses the enum's value as the index
// here and in _programs. It is also the order in which CompileNext builds them.
constexpr ProgramSource kPrograms[] = {{"mesh", kMeshVertex, kMeshFragment},
                                       {"sky", kSkyVertex, kSkyFragment},
                                       {"particle", kParticleVertex, kParticleFragment},
                                       {"interface", kUiVertex, kUiFragment},
                                       {"stretch", kStretchVertex, kStretchFragment}};

// Records into the vertex array bound at the time and reads from the buffer then bound to
// GL_ARRAY_BUFFER, so both have to be bound first. With a buffer bound, GL takes the pointer
// argument as a byte offset.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}
}  // namespace

// Needs a current GL context. The vertex arrays are described once here, while the buffers get
// their data at draw time.
Renderer::Renderer() {
  glGenVertexArrays(1, &_emptyVao);

  glGenVertexArrays(1, &_particleVao);
  glGenBuffers(1, &_particleVbo);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  constexpr auto ps = static_cast<GLsizei>(sizeof(ParticleVertex));
  Attribute(0, 3, ps, offsetof(ParticleVertex, position));
  Attribute(1, 2, ps, offsetof(ParticleVertex, corner));
  Attribute(2, 4, ps, offsetof(ParticleVertex, colour));
  Attribute(3, 1, ps, offsetof(ParticleVertex, shape));

  glGenVertexArrays(1, &_uiVao);
  glGenBuffers(1, &_uiVbo);
  glBindVertexArray(_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  constexpr auto us = static_cast<GLsizei>(sizeof(UiVertex));
  Attribute(0, 2, us, offsetof(UiVertex, position));
  Attribute(1, 2, us, offsetof(UiVertex, uv));
  Attribute(2, 4, us, offsetof(UiVertex, colour));
  Attribute(3, 2, us, offsetof(UiVertex, local));
  Attribute(4, 2, us, offsetof(UiVertex, halfSize));
  Attribute(5, 1, us, offsetof(UiVertex, radius));
  Attribute(6, 1, us, offsetof(UiVertex, mode));
  Attribute(7, 3, us, offsetof(UiVertex, radial));
  glBindVertexArray(0);

  // Interface commands with neither a font nor a texture sample this white pixel, so DrawUi can
  // bind a texture for every command without a special case.
  Image white(1, 1, 4);
  white.Pixels() = {255, 255, 255, 255};
  _white = std::make_unique<Texture>(white);
}

// The context must still be current here. The shaders and the white texture are members that go
// after this body has run, so the context has to outlast the whole object.
Renderer::~Renderer() {
  FreeSceneTarget();
  _sprites.clear();
  _fontTextures.clear();
  glDeleteBuffers(1, &_uiVbo);
  glDeleteVertexArrays(1, &_uiVao);
  glDeleteBuffers(1, &_particleVbo);
  glDeleteVertexArrays(1, &_particleVao);
  glDeleteVertexArrays(1, &_emptyVao);
}

// Builds the program at first request and keeps it. If building throws, the slot stays empty and
// the next call tries again.
const Shader& Renderer::Program(Programs which) {
  const auto i = static_cast<std::size_t>(which);
  if (!_programs[i])
    _programs[i] =
        std::make_unique<Shader>(kPrograms[i].name, kPrograms[i].vertex, kPrograms[i].fragment);
  return *_programs[i];
}

// Compiles at most one missing program per call, so a loading screen can spread the cost over
// frames. On a new renderer the first four calls return false and the fifth, which builds the last
// entry, returns true. Programs that were built earlier by drawing are skipped.
bool Renderer::CompileNext() {
  for (std::size_t i = 0; i < _programs.size(); ++i) {
    if (_programs[i]) continue;
    Program(static_cast<Programs>(i));
    return i + 1 == _programs.size();
  }
  return true;
}

// Only records the wish; BindSceneTarget acts on it at the next BeginFrame. The scale is held to
// 0.5 to 1, a non-finite one becomes 1, and a negative sample count becomes 0, so the values read
// back can differ from those passed in.
void Renderer::SetSceneTarget(float scale, int samples) {
  _sceneScale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.0f) : 1.0f;
  _sceneSamples = samples > 0 ? samples : 0;
}

// GL ignores the name 0 in these calls, so this also works on a target never made or only partly
// made. The reset keeps deleted names from being used again.
void Renderer::FreeSceneTarget() {
  glDeleteFramebuffers(1, &_target.framebuffer);
  glDeleteFramebuffers(1, &_target.resolveFramebuffer);
  glDeleteRenderbuffers(1, &_target.colour);
  glDeleteRenderbuffers(1, &_target.depth);
  glDeleteTextures(1, &_target.texture);
  _target = {};
}

// Makes the 3D view's target current (made anew when its size or samples change), or the
// frame itself when the view is drawn at full size without multisampling. The view ends
// in a texture (resolved into it when multisampled) that a shader stretches onto the
// frame: a driver's own blit would compile shaders of its own at its first use.
void Renderer::BindSceneTarget() {
  _viewWidth = _width;
  _viewHeight = _height;
  // Multisampling needs the target even at full scale, since the samples live in its renderbuffer
  // and not in the frame.
  _drawingToTarget = _sceneScale < 0.999f || _sceneSamples > 0;
  if (!_drawingToTarget) {
    if (_target.framebuffer) FreeSceneTarget();  // back at full size: its memory goes
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // A 1280 by 720 frame at scale 0.75 gives a target of 960 by 540. Storage is rebuilt only when
  // this result or the sample count differs from the last one, so frames of a steady size reuse
  // it.
  const int w = std::max(1, static_cast<int>(std::lround(_width * _sceneScale)));
  const int h = std::max(1, static_cast<int>(std::lround(_height * _sceneScale)));
  if (_target.width != w || _target.height != h || _target.samples != _sceneSamples) {
    FreeSceneTarget();
    _target.width = w;
    _target.height = h;
    _target.samples = _sceneSamples;
    const auto storage = [&](unsigned& rb, GLenum format, int samples) {
      glGenRenderbuffers(1, &rb);
      glBindRenderbuffer(GL_RENDERBUFFER, rb);
      if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
      else
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    };
    // Attaches to whichever framebuffer is bound at the call: the main one without multisampling,
    // the resolve one with it. Clamping to the edge keeps the linear stretch from mixing in pixels
    // of the opposite border.
    const auto texture = [&] {
      glGenTextures(1, &_target.texture);
      glBindTexture(GL_TEXTURE_2D, _target.texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _target.texture,
                             0);
    };
    glGenFramebuffers(1, &_target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
    if (_sceneSamples > 0) {
      storage(_target.colour, GL_RGBA8, _sceneSamples);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                _target.colour);
    } else {
      texture();
    }
    // Depth uses the same sample count as colour, as a framebuffer with differing counts is
    // incomplete.
    storage(_target.depth, GL_DEPTH_COMPONENT24, _sceneSamples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _target.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The stretch shader reads an ordinary texture, so multisampled colour needs a second
    // framebuffer to be resolved into. That one has no depth because only colour is copied.
    if (complete && _sceneSamples > 0) {
      glGenFramebuffers(1, &_target.resolveFramebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, _target.resolveFramebuffer);
      texture();
      complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
      // A driver that cannot give such a target draws straight into the frame.
      FreeSceneTarget();
      // Resetting the settings as well stops the next frames from trying the failed target again;
      // only a new SetSceneTarget call does. _viewWidth and _viewHeight already hold the full
      // frame size.
      _sceneSamples = 0;
      _sceneScale = 1.0f;
      _drawingToTarget = false;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
  _viewWidth = _target.width;
  _viewHeight = _target.height;
  // The target keeps last frame's pixels: a camera that clears nothing still starts clean.
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask and the scissor, so either one left over from earlier drawing
  // would make this clear incomplete.
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Puts the 3D view into the frame: resolved from its samples, then stretched.
void Renderer::ResolveSceneTarget() {
  if (!_drawingToTarget) return;
  glDisable(GL_SCISSOR_TEST);
  if (_target.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _target.resolveFramebuffer);
    // Source and destination are the same size because GL requires that when resolving samples.
    // The change of size is left to the stretch shader below.
    glBlitFramebuffer(0, 0, _target.width, _target.height, 0, 0, _target.width, _target.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // From here the default framebuffer stays bound, which DrawUi relies on. The triangle replaces
  // every pixel, so neither depth nor blending has a part in it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  const Shader& s = Program(Programs::Stretch);
  s.Use();
  s.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _target.texture);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_stats.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  _drawingToTarget = false;
}

// The batch is emptied here and drawn in EndFrame, so interface calls belong between the two. A
// size of 0 is raised to 1, which keeps the interface shader from dividing by zero. The size has
// to be set before BindSceneTarget, which derives the view size from it.
void Renderer::BeginFrame(int width, int height) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
  _ui.Clear();
  _stats = {};
  BindSceneTarget();
  glViewport(0, 0, _viewWidth, _viewHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);  // meshes come in either handedness; depth sorts them out
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::BeginCamera(const CameraPass& camera) {
  _camera = camera;
  ++_stats.cameras;
  // The viewport is given in fractions of the view, with x and y its lower left corner: (0.5, 0,
  // 0.5, 1) on a view of 1280 by 720 becomes x 640, y 0, width 640, height 720. Non-finite values
  // count as 0, and width and height stay at least 1.
  const auto frac = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  const int x = static_cast<int>(std::lround(frac(camera.viewport.x) * _viewWidth));
  const int y = static_cast<int>(std::lround(frac(camera.viewport.y) * _viewHeight));
  const int w = std::max(1, static_cast<int>(std::lround(frac(camera.viewport.z) * _viewWidth)));
  const int h = std::max(1, static_cast<int>(std::lround(frac(camera.viewport.w) * _viewHeight)));
  glViewport(x, y, w, h);
  // The viewport does not limit glClear but the scissor does. Without it a camera covering part of
  // the view would wipe what earlier cameras drew beside it.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (camera.clear) {
    case ClearMode::Sky:
      // Colour needs no clearing, as the sky covers the camera's whole rectangle.
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(camera);
      break;
    case ClearMode::Colour:
      glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);

  // This comes after the switch because DrawSky puts its own program in use. The camera, light and
  // fog values set here stay in the mesh program, so Draw sends only what differs between meshes.
  const Shader& s = Program(Programs::Mesh);
  s.Use();
  s.Set("uView", camera.view);
  s.Set("uProjection", camera.projection);
  const Lighting& l = camera.lighting;
  // The shader expects a unit vector. A zero or non-finite direction cannot be normalized and
  // falls back to straight down.
  const float len = glm::length(l.direction);
  const Vec3 dir = len > 1e-6f && std::isfinite(len) ? l.direction / len : Vec3(0, -1, 0);
  s.Set("uLightDirection", dir);
  s.Set("uLightColour", Rgb(l.colour) * std::max(l.intensity, 0.0f));
  s.Set("uAmbient", Rgb(l.ambient));
  SetFog(s, camera.fog);
}

void Renderer::DrawSky(const CameraPass& camera) {
  const Shader& s = Program(Programs::Sky);
  s.Use();
  s.Set("uInverseViewProjection", glm::inverse(camera.projection * camera.view));
  s.Set("uTop", Rgb(camera.sky.top));
  s.Set("uHorizon", Rgb(camera.sky.horizon));
  // The depth test is off so the sky ignores depth and leaves none behind: meshes drawn later
  // always pass in front of it. Both settings are restored for them.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  ++_stats.drawCalls;
}

void Renderer::Draw(const GpuMesh& mesh, const Mat4& model, Color tint) {
  if (mesh.VertexCount() == 0) return;
  // The box is tested in the mesh's own space through the full matrix, so the model's rotation and
  // scale are taken into account without building a world-space box.
  if (OutsideView(_camera.projection * _camera.view * model, mesh.BoundsMin(), mesh.BoundsMax())) {
    ++_stats.culled;
    return;
  }
  const Shader& s = Program(Programs::Mesh);
  // DrawParticles may have left its own program in use, so the mesh program is selected again
  // here.
  s.Use();
  s.Set("uModel", model);
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: with a scale
  // of (2, 1, 1) a normal's x is halved, where the model matrix would double it.
  s.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
  s.Set("uTint", Rgba(tint));
  mesh.Draw();
  ++_stats.drawCalls;
  _stats.triangles += mesh.VertexCount() / 3;
}

// Call this after the pass's meshes. Particles are tested against the depth those wrote but write
// none, so a mesh drawn afterwards would paint over particles in front of it.
void Renderer::DrawParticles(std::span<const ParticleQuad> particles) {
  if (particles.empty()) return;
  const Mat4& view = _camera.view;
  // The camera's right and up in world space are the first two rows of the view rotation.
  const Vec3 right = glm::normalize(Vec3(view[0][0], view[1][0], view[2][0]));
  const Vec3 up = glm::normalize(Vec3(view[0][1], view[1][1], view[2][1]));
  // The inverse view matrix maps the camera's origin back to the world, so its fourth column is
  // the camera's position.
  const Vec3 eye = Vec3(glm::inverse(view)[3]);

  std::vector<const ParticleQuad*> order;
  order.reserve(particles.size());
  for (const ParticleQuad& p : particles) {
    // Besides skipping invisible quads, this keeps NaN out of the distances below; comparisons
    // with NaN would break the ordering std::sort requires.
    if (p.colour.a > 0.0f && p.size > 0.0f && std::isfinite(p.size) &&
        std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z)) {
      order.push_back(&p);
    }
  }
  // Blending depends on order, so the farthest go first. Pointers are sorted to leave the caller's
  // span untouched.
  std::sort(order.begin(), order.end(), [&](const ParticleQuad* a, const ParticleQuad* b) {
    return glm::length(a->position - eye) > glm::length(b->position - eye);
  });

  std::vector<ParticleVertex> vertices;
  vertices.reserve(order.size() * 6);
  for (const ParticleQuad* p : order) {
    const float c = std::cos(p->rotation), s = std::sin(p->rotation);
    // Turns the two axes within the camera's plane: a quarter turn makes r point up and u point
    // left. The half size fits corners at -1 and 1, so a size of 2 spans 2 world units.
    const Vec3 r = (right * c + up * s) * (p->size * 0.5f);
    const Vec3 u = (up * c - right * s) * (p->size * 0.5f);
    const Vec4 colour = Rgba(p->colour);
    const float shape = static_cast<float>(static_cast<int>(p->shape));
    const auto corner = [&](float x, float y) {
      return ParticleVertex{p->position + r * x + u * y, Vec2(x, y), colour, shape};
    };
    const ParticleVertex a = corner(-1, -1), b = corner(1, -1), cc = corner(1, 1),
                         d = corner(-1, 1);
    // Two triangles share the diagonal from a to cc, six vertices in all since there is no index
    // buffer; the reserve above counts on that.
    for (const ParticleVertex& v : {a, b, cc, a, cc, d}) vertices.push_back(v);
  }
  if (vertices.empty()) return;

  const Shader& sh = Program(Programs::Particle);
  sh.Use();
  sh.Set("uView", _camera.view);
  sh.Set("uProjection", _camera.projection);
  SetFog(sh, _camera.fog);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Particles that wrote depth could cut square holes into others through their transparent parts.
  // The mask must be on again afterwards, or the next camera's depth clear would do nothing.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++_stats.drawCalls;
  _stats.particles += order.size();
}

// Uploads an atlas once per pair of font id and atlas index and keeps it until the destructor. The
// pixels may be dropped only after the Texture is built, since its constructor reads them.
const Texture& Renderer::FontTexture(const Font& font, int atlas) {
  const auto key = std::make_pair(font.Id(), atlas);
  auto it = _fontTextures.find(key);
  if (it == _fontTextures.end()) {
    const FontAtlas& a = font.Atlas(atlas);
    it = _fontTextures.emplace(key, Texture(a.pixels.data(), a.width, a.height)).first;
    font.DropPixels(atlas);  // the GPU's copy is the one drawn from
  }
  return it->second;
}

// Runs after the view has reached the frame and uses the full frame size, so text and images stay
// sharp even when the 3D view is drawn at a lower scale.
void Renderer::DrawUi() {
  const std::vector<UiVertex>& vertices = _ui.Vertices();
  if (vertices.empty()) return;
  glViewport(0, 0, _width, _height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // interface colours are premultiplied
  const Shader& s = Program(Programs::Interface);
  s.Use();
  s.Set("uScreen", Vec2(static_cast<float>(_width), static_cast<float>(_height)));
  s.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
               vertices.data(), GL_STREAM_DRAW);
  // Commands are ranges of one shared vertex buffer and are drawn in the order they were added, so
  // later ones cover earlier ones. A texture set directly wins over a font, and a font over the
  // white pixel. The commands hold plain pointers, so fonts and sprites must live until EndFrame.
  for (const UiDrawCommand& cmd : _ui.Commands()) {
    const Texture* texture = _white.get();
    if (cmd.texture.font) texture = &FontTexture(*cmd.texture.font, cmd.texture.atlas);
    if (cmd.texture.texture) texture = cmd.texture.texture;
    glBindTexture(GL_TEXTURE_2D, texture->Id());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(cmd.first), static_cast<GLsizei>(cmd.count));
    ++_stats.drawCalls;
  }
  _stats.uiVertices = vertices.size();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// The view must be put in place before the interface, because the stretch overwrites the whole
// frame.
void Renderer::EndFrame() {
  ResolveSceneTarget();
  DrawUi();
  glBindVertexArray(0);
}

// The file is read at the first request for its path and the texture then reused, so later changes
// to the file are not seen. If loading throws, nothing is stored and the next request tries again.
const Texture& Renderer::Sprite(const std::string& path) {
  auto it = _sprites.find(path);
  if (it == _sprites.end()) it = _sprites.emplace(path, Texture::Load(path)).first;
  return it->second;
}
