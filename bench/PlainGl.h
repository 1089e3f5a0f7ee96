#pragma once
// What the benches' plain OpenGL references share: one program drawing textured, coloured
// vertices through a projection (location 0 position, 1 colour, 2 texture coordinates), the
// thread's CPU clock and the wall clock.

#include <chrono>
#include <ctime>

#include "platform/render/GlApi.h"

namespace plain_gl {

inline const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uProjection;
out vec4 vColour;
out vec2 vTexCoord;
void main() {
  gl_Position = uProjection * vec4(aPosition, 1.0);
  vColour = aColour;
  vTexCoord = aTexCoord;
}
)";

inline const char* const kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 oColour;
void main() { oColour = texture(uTexture, vTexCoord) * vColour; }
)";

inline GLuint CompileShader(GLenum type, const char* code) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &code, nullptr);
  glCompileShader(shader);
  return shader;
}

// The program in use, its projection (row-major 4 x 4, as D3DX keeps it) set and its sampler on
// unit 0.
inline GLuint MakeTexturedProgram(const float* projection) {
  GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uProjection"), 1, GL_FALSE, projection);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  return program;
}

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace plain_gl
