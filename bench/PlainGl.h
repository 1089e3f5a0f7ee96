#pragma once
// What the benches' plain OpenGL references share: linking a program, one program drawing
// textured, coloured vertices through a projection (location 0 position, 1 colour, 2 texture
// coordinates), the thread's CPU clock and the wall clock.

#include <chrono>
#include <cstddef>
#include <cstdint>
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

// The vertices bench_draw draws: position, colour (B, G, R, A bytes), texture coordinates.
struct cVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// Points the bound vertex array's three attributes at cVertex fields of the bound buffer.
inline void DescribeVertices() {
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(cVertex), nullptr);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(cVertex),
                        reinterpret_cast<const void*>(offsetof(cVertex, colour)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(cVertex), reinterpret_cast<const void*>(offsetof(cVertex, u)));
}

inline GLuint CompileShader(GLenum type, const char* code) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &code, nullptr);
  glCompileShader(shader);
  return shader;
}

// A program of the two stages, in use.
inline GLuint LinkProgram(const char* vertexCode, const char* fragmentCode) {
  GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexCode);
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentCode);
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  glUseProgram(program);
  return program;
}

// The program in use, its projection (row-major 4 x 4, as D3DX keeps it) set and its sampler on
// unit 0.
inline GLuint MakeTexturedProgram(const float* projection) {
  GLuint program = LinkProgram(kVertexShader, kFragmentShader);
  glUniformMatrix4fv(glGetUniformLocation(program, "uProjection"), 1, GL_FALSE, projection);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  return program;
}

// The whole state of a frame set at once, as a hand-written renderer would: the off-screen target
// bound and cleared to the grey, no depth, culling or scissor, alpha blending, the program and
// its vertex array, texture unit 0 with no sampler object.
inline void BeginFrame(GLuint framebuffer, GLsizei width, GLsizei height, float grey, GLuint program,
                       GLuint vertexArray) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(grey, grey, grey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glUseProgram(program);
  glBindVertexArray(vertexArray);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, 0);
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
