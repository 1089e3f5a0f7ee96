#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/GlslCheck.h"

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
uniform mat4 g_mWorldViewProj;
void main() { gl_Position = g_mWorldViewProj * aPosition; }
)";
constexpr const char* kFragment = R"(#version 330 core
uniform vec4 g_cColor;
out vec4 oColour;
void main() { oColour = g_cColor; }
)";
constexpr const char* kBrokenFragment = R"(#version 330 core
out vec4 oColour;
void main() { oColour = undeclared; }
)";

struct cCheck {
  bool built = false;
  std::vector<std::string> uniforms;
  std::string log;
};

cCheck Check(const char* fragment) {
  cCheck check;
  std::vector<cGlslUniform> uniforms;
  check.built = CheckGlslProgram(kVertex, fragment, uniforms, check.log);
  for (const cGlslUniform& uniform : uniforms) check.uniforms.push_back(uniform.name);
  std::sort(check.uniforms.begin(), check.uniforms.end());
  return check;
}

}  // namespace

// Checks made on two threads while the preparation still builds the tables answer as any check
// does: the good program builds with its uniforms, the broken one fails with its message.
TEST(GlslCheckThreadTest, ChecksDuringThePreparationAnswerAsAlways) {
  PrepareGlslCheck();
  cCheck good, broken;
  std::thread other([&broken] { broken = Check(kBrokenFragment); });
  good = Check(kFragment);
  other.join();
  PrepareGlslCheck();

  EXPECT_TRUE(good.built) << good.log;
  EXPECT_EQ(good.uniforms, (std::vector<std::string>{"g_cColor", "g_mWorldViewProj"}));
  EXPECT_FALSE(broken.built);
  EXPECT_NE(broken.log.find("undeclared"), std::string::npos) << broken.log;
}
