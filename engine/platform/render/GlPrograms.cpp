/*
 * Compiles a vertex and a fragment shader and links them into one GL program, appending every
 * failure message to the caller's log. Both stages are compiled even when the first fails, so the
 * log can hold the errors of both.
 */
#include "platform/render/GlPrograms.h"

namespace {

// Returns 0 on failure, after appending at most 1023 characters of the info log and deleting the
// shader object.
GLuint CompileShader(GLenum type, const std::string& code, std::string& log) {
  GLuint shader = glCreateShader(type);
  const char* text = code.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log += message;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint LinkGlProgram(const std::string& vertexCode, const std::string& fragmentCode, std::string& log) {
  GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexCode, log);
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentCode, log);
  GLuint program = 0;
  if (vertex != 0 && fragment != 0) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char message[1024] = {};
      glGetProgramInfoLog(program, sizeof message, nullptr, message);
      log += message;
      glDeleteProgram(program);
      program = 0;
    }
  }
  // GL ignores a delete of name 0, so a stage that failed needs no check here. A shader attached
  // to a linked program lives on inside it.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}
