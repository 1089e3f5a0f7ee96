#pragma once
// Building a GL program from vertex and fragment source, shared by the fixed-function pipeline's
// generated programs and the effects' passes.

#include <string>

#include "platform/render/GlApi.h"

// The linked program, or 0 with the compiler's and linker's messages appended to log.
GLuint LinkGlProgram(const std::string& vertexCode, const std::string& fragmentCode, std::string& log);
