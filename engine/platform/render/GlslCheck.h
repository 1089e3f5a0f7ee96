#pragma once
// Checks a vertex and fragment program as GL would compile and link them, without GL (glslang's
// front end), so effects made on loader threads learn at once whether they build and which
// uniforms they have. The GL thread compiles the same text again when it first draws with it.

#include <cstdint>
#include <string>
#include <vector>

// An active uniform of the default block: its name (arrays without "[0]"), GL type and element
// count.
struct cGlslUniform {
  std::string name;
  uint32_t glType;
  uint32_t elements;
};

// Compiles both as GLSL 330 core and links them. The messages (warnings too) go to log; on
// success uniforms lists the program's active uniforms. Any thread.
bool CheckGlslProgram(const std::string& vertex, const std::string& fragment, std::vector<cGlslUniform>& uniforms,
                      std::string& log);

// Builds the checker's tables of GLSL's own functions and variables (most of a first check's
// time) on a thread of its own, so a program that will check effects can do other work while they
// are made. A check that comes sooner waits for them, as two first checks would for each other.
// Once per process; the thread is joined at exit.
void PrepareGlslCheck();
