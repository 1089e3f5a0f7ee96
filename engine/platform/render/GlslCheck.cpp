/*
 * Runs glslang's front end over a vertex and fragment source pair to learn whether they compile
 * and link, and which default-block uniforms they expose. InitializeOnce starts glslang once per
 * process before any parse. PrepareGlslCheck starts one background check of minimal shaders so
 * that glslang's built-in tables exist before real checks arrive. The thread running that check is
 * held by a function-local static object whose destructor joins it.
 */
#include "platform/render/GlslCheck.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kGlslVersion = 330;

// call_once makes concurrent first callers wait until InitializeProcess has finished.
void InitializeOnce() {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

// Each non-empty message gets its stage as a prefix and ends with a newline, for example "vertex:
// ERROR: …\n".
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
  // The call uses glslang's default resource limits and passes 330 core only as a default. Because
  // the default is not forced, a #version line in the source still decides, and the
  // forward-compatible flag is off.
  const bool compiled = shader.parse(GetDefaultResources(), kGlslVersion, ECoreProfile, false, false, EShMsgDefault);
  AddLog(log, stage, shader.getInfoLog());
  return compiled;
}

// The smallest program of each stage: checking it builds the tables both stages share.
constexpr const char* kPreparingVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
constexpr const char* kPreparingFragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(0.0); }\n";

// Joins the preparing thread when the process ends, before glslang's own statics go.
class cPreparingThread {
 public:
  void Start() {
    mThread = std::thread([] {
      std::vector<cGlslUniform> uniforms;
      std::string log;
      CheckGlslProgram(kPreparingVertex, kPreparingFragment, uniforms, log);
    });
  }
  ~cPreparingThread() {
    if (mThread.joinable()) mThread.join();
  }

 private:
  std::thread mThread;
};

// For example, "lights[0]" becomes "lights", and any other name is returned unchanged.
std::string WithoutArraySuffix(std::string name) {
  if (name.ends_with("[0]")) name.resize(name.size() - 3);
  return name;
}

}  // namespace

bool CheckGlslProgram(const std::string& vertex, const std::string& fragment, std::vector<cGlslUniform>& uniforms,
                      std::string& log) {
  InitializeOnce();
  // Both outputs are cleared first, so a failure leaves only this call's messages.
  uniforms.clear();
  log.clear();
  // The program is destroyed before the shaders linked into it.
  glslang::TShader vertexShader(EShLangVertex), fragmentShader(EShLangFragment);
  const bool vertexCompiled = Compile(vertexShader, vertex, "vertex", log);
  const bool fragmentCompiled = Compile(fragmentShader, fragment, "fragment", log);
  // Both stages are compiled before this return, so the log carries the errors of both.
  if (!vertexCompiled || !fragmentCompiled) return false;
  auto program = std::make_unique<glslang::TProgram>();
  program->addShader(&vertexShader);
  program->addShader(&fragmentShader);
  const bool linked = program->link(EShMsgDefault);
  AddLog(log, "link", program->getInfoLog());
  // Reflection is built only after a successful link, and a failure to build it also counts as a
  // failed check.
  if (!linked || !program->buildReflection()) return false;
  for (int i = 0; i < program->getNumUniformVariables(); ++i) {
    const glslang::TObjectReflection& uniform = program->getUniform(i);
    // Members of uniform blocks carry their block's index.
    if (uniform.index >= 0) continue;
    // A reported size below 1 is stored as one element.
    uniforms.push_back({WithoutArraySuffix(uniform.name), uint32_t(uniform.glDefineType), uint32_t(std::max(uniform.size, 1))});
  }
  return true;
}

void PrepareGlslCheck() {
  static cPreparingThread preparing;
  static std::once_flag once;
  // The thread is started on the first call only, and later calls do nothing.
  std::call_once(once, [] { preparing.Start(); });
}
