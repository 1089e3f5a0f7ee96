#include "platform/render/GlslCheck.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

constexpr int kGlslVersion = 330;

void InitializeOnce() {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

void AddLog(std::string& log, const char* stage, const char* text) {
  if (text == nullptr || *text == '\0') return;
  log += stage;
  log += ": ";
  log += text;
  if (log.back() != '\n') log += '\n';
}

bool Compile(glslang::TShader& shader, const std::string& code, const char* stage, std::string& log) {
  const char* text = code.c_str();
  shader.setStrings(&text, 1);
  const bool compiled = shader.parse(GetDefaultResources(), kGlslVersion, ECoreProfile, false, false, EShMsgDefault);
  AddLog(log, stage, shader.getInfoLog());
  return compiled;
}

std::string WithoutArraySuffix(std::string name) {
  if (name.ends_with("[0]")) name.resize(name.size() - 3);
  return name;
}

}  // namespace

bool CheckGlslProgram(const std::string& vertex, const std::string& fragment, std::vector<cGlslUniform>& uniforms,
                      std::string& log) {
  InitializeOnce();
  uniforms.clear();
  log.clear();
  // The program is destroyed before the shaders linked into it.
  glslang::TShader vertexShader(EShLangVertex), fragmentShader(EShLangFragment);
  const bool vertexCompiled = Compile(vertexShader, vertex, "vertex", log);
  const bool fragmentCompiled = Compile(fragmentShader, fragment, "fragment", log);
  if (!vertexCompiled || !fragmentCompiled) return false;
  auto program = std::make_unique<glslang::TProgram>();
  program->addShader(&vertexShader);
  program->addShader(&fragmentShader);
  const bool linked = program->link(EShMsgDefault);
  AddLog(log, "link", program->getInfoLog());
  if (!linked || !program->buildReflection()) return false;
  for (int i = 0; i < program->getNumUniformVariables(); ++i) {
    const glslang::TObjectReflection& uniform = program->getUniform(i);
    // Members of uniform blocks carry their block's index.
    if (uniform.index >= 0) continue;
    uniforms.push_back({WithoutArraySuffix(uniform.name), uint32_t(uniform.glDefineType), uint32_t(std::max(uniform.size, 1))});
  }
  return true;
}
