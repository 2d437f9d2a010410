#pragma once
// The host's GL: desktop OpenGL 3.3 core through libepoxy, or WebGL 2 (OpenGL ES 3.0) in
// the browser. The renderer uses only what both offer.
#if defined(PITLANE_HOST_WEB)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Gl {
/// The lines every shader starts with: its GLSL version (3.30 core, or ES 3.00 with
/// default precisions). Shader sources are written for 3.30 core and begin with
/// "#version 330 core", which Shader replaces by this.
const char* ShaderPreamble();
}  // namespace Gl
