/*
 * Emulates the Direct3D 9 fixed-function pipeline on OpenGL. For each draw, Prepare reduces the
 * device state and vertex layout to a cPipelineKey, packs it into a cProgramKey, and finds or
 * builds a GLSL program generated from that key; programs are cached by packed key, failures
 * included. It then uploads uniforms, skipping each group whose bytes match what that program last
 * received. Last it binds the textures of the program's stages with sampler objects cached per
 * parameter set. ForgetGlState clears each program's upload memory, so everything is sent again.
 */
#include "platform/render/cFixedFunctionPipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "platform/render/ColorPacking.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlPrograms.h"
#include "platform/render/cGlStateCache.h"
#include "platform/render/cTexture.h"
#include "platform/render/cVertexDeclaration.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\render\\cFixedFunctionPipeline";
using cDecl = cVertexDeclaration;

std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Output longer than 511 characters is cut off by vsnprintf.
std::string Text(const char* format, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return buffer;
}

// --- The state a program depends on ---------------------------------------------------------

// Operations past the known ones all generate the default product, so they share one value;
// arguments keep the select and modifier bits the code reads. Either fits six bits of a key.
constexpr uint32_t kOperationLimit = 63;
constexpr uint32_t kArgumentBits = D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE;

struct cStageKey {
  uint32_t colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2;
  int coordSet;  // -1: the vertex has no such set
  bool transformed, bound;

  // Operations above 63 clamp to 63, and arguments lose every bit but the select, complement and
  // replicate ones, so states that generate the same GLSL share a key.
  static cStageKey Of(const std::array<uint32_t, kTextureStageStateCount>& s, int coordSet, bool bound) {
    auto op = [](uint32_t value) { return std::min(value, kOperationLimit); };
    auto arg = [](uint32_t value) { return value & kArgumentBits; };
    return {op(s[D3DTSS_COLOROP]), arg(s[D3DTSS_COLORARG1]), arg(s[D3DTSS_COLORARG2]), op(s[D3DTSS_ALPHAOP]),
            arg(s[D3DTSS_ALPHAARG1]), arg(s[D3DTSS_ALPHAARG2]), coordSet,
            s[D3DTSS_TEXTURETRANSFORMFLAGS] != D3DTTFF_DISABLE, bound};
  }

  uint64_t Packed() const {
    uint64_t word = 0;
    for (uint32_t field : {colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2}) word = word << 6 | field;
    // The low four bits hold coordSet + 1 (0 for no set) shifted to bit 2, then the transformed
    // and bound flags.
    return word << 4 | uint64_t(coordSet + 1) << 2 | uint64_t(transformed) << 1 | uint64_t(bound);
  }

  // Alpha arguments count too, even when the alpha operation is disabled.
  bool SamplesTexture() const {
    for (uint32_t arg : {colourArg1, colourArg2, alphaArg1, alphaArg2}) {
      if ((arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE) return true;
    }
    return false;
  }
};

struct cPipelineKey {
  uint32_t inputs = 0;  // slot mask of the vertex
  bool lit = false, normalize = false;
  uint32_t diffuseSource = 0, ambientSource = 0, emissiveSource = 0;
  std::array<cStageKey, kStageCount> stages{};
  size_t stageCount = 0;

  std::span<const cStageKey> Stages() const { return {stages.data(), stageCount}; }

  cFixedFunctionPipeline::cProgramKey Packed() const {
    cFixedFunctionPipeline::cProgramKey key;
    // The stage count sits from bit 32, the input slot mask in bits 16 to 31, lit and normalize at
    // bits 15 and 14, and the three material sources four bits each at bits 8, 4 and 0; each stage
    // then takes a word of its own.
    key.words[0] = uint64_t(stageCount) << 32 | uint64_t(inputs) << 16 | uint64_t(lit) << 15 | uint64_t(normalize) << 14 | diffuseSource << 8 |
                   ambientSource << 4 | emissiveSource;
    for (size_t stage = 0; stage < stageCount; ++stage) key.words[1 + stage] = stages[stage].Packed();
    return key;
  }

  // The key as text, for the log.
  std::string Key() const {
    std::string text = Text("%x|%d%d|%u%u%u", inputs, lit, normalize, diffuseSource, ambientSource,
                                    emissiveSource);
    for (const cStageKey& s : Stages()) {
      text += Text("|%u,%u,%u,%u,%u,%u,%d,%d,%d", s.colourOp, s.colourArg1, s.colourArg2, s.alphaOp,
                           s.alphaArg1, s.alphaArg2, s.coordSet, s.transformed, s.bound);
    }
    return text;
  }
};

// Where a lit colour comes from: a vertex colour when the source names one the vertex has.
uint32_t MaterialSource(const cDeviceState& state, const cDecl& vertex, D3DRENDERSTATETYPE which) {
  uint32_t source = state.renderStates[which];
  // With COLORVERTEX off every source is the material; a vertex colour is used only when the
  // vertex carries it, so a diffuse source of COLOR2 on a vertex without specular falls back to
  // the material.
  if (!state.renderStates[D3DRS_COLORVERTEX]) return D3DMCS_MATERIAL;
  if (source == D3DMCS_COLOR1 && vertex.HasSlot(cDecl::kDiffuseSlot)) return D3DMCS_COLOR1;
  if (source == D3DMCS_COLOR2 && vertex.HasSlot(cDecl::kSpecularSlot)) return D3DMCS_COLOR2;
  return D3DMCS_MATERIAL;
}

cPipelineKey KeyOf(const cDeviceState& state, const cDecl& vertex) {
  cPipelineKey key;
  for (uint32_t slot = 0; slot < cDecl::kSlotCount; ++slot) {
    if (vertex.HasSlot(slot)) key.inputs |= 1u << slot;
  }
  key.lit = state.renderStates[D3DRS_LIGHTING] != 0;
  // Lighting fields stay zero when unlit, so unlit draws that differ only in lighting render
  // states share one program.
  if (key.lit) {
    key.normalize = state.renderStates[D3DRS_NORMALIZENORMALS] != 0;
    key.diffuseSource = MaterialSource(state, vertex, D3DRS_DIFFUSEMATERIALSOURCE);
    key.ambientSource = MaterialSource(state, vertex, D3DRS_AMBIENTMATERIALSOURCE);
    key.emissiveSource = MaterialSource(state, vertex, D3DRS_EMISSIVEMATERIALSOURCE);
  }
  for (uint32_t stage = 0; stage < kStageCount; ++stage) {
    const auto& s = state.stageStates[stage];
    // Stages end at the first one whose colour operation is disabled; stages after it are left out
    // of the key whatever they hold.
    if (s[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
    // The low 16 bits hold the coordinate set and the rest is dropped; if the vertex lacks that
    // set, -1 makes the shader use (0, 0).
    uint32_t set = s[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
    key.stages[key.stageCount++] =
        cStageKey::Of(s, vertex.HasTexCoord(set) ? int(set) : -1, state.textures[stage] != nullptr);
  }
  return key;
}

// --- GLSL generation --------------------------------------------------------------------------

const char* SourceExpression(uint32_t source, const char* material) {
  switch (source) {
    case D3DMCS_COLOR1: return "aDiffuse";
    case D3DMCS_COLOR2: return "aSpecular";
    default: return material;
  }
}

// The type constants match the D3DLIGHTTYPE numbers that SetLighting uploads unchanged. A point or
// spot light beyond its range is skipped; otherwise its strength is 1 / (a0 + a1 d + a2 d²). A
// spot light also scales by its cone: with cos(theta/2) 0.9, cos(phi/2) 0.7, falloff 1 and rho
// 0.8, strength halves, and at rho 0.7 or less it is zero.
const char* kLightingCode = R"(
const int kPoint = 1, kSpot = 2, kDirectional = 3;
uniform vec4 uGlobalAmbient, uMaterialDiffuse, uMaterialAmbient, uMaterialEmissive;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec4 uLightDiffuse[8], uLightAmbient[8];
uniform vec3 uLightPosition[8], uLightDirection[8];
uniform vec4 uLightAttenuation[8];  // a0, a1, a2, range
uniform vec3 uLightCone[8];         // cos(theta / 2), cos(phi / 2), falloff

void Light(vec3 position, vec3 normal, out vec4 ambient, out vec4 diffuse) {
  ambient = vec4(0.0);
  diffuse = vec4(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight;
    float strength = 1.0;
    if (uLightType[i] == kDirectional) {
      toLight = normalize(-uLightDirection[i]);
    } else {
      vec3 offset = uLightPosition[i] - position;
      float distance = length(offset);
      if (distance > uLightAttenuation[i].w) continue;
      toLight = distance > 0.0 ? offset / distance : vec3(0.0);
      vec3 a = uLightAttenuation[i].xyz;
      strength = 1.0 / (a.x + a.y * distance + a.z * distance * distance);
      if (uLightType[i] == kSpot) {
        float rho = dot(-toLight, normalize(uLightDirection[i]));
        vec3 cone = uLightCone[i];
        if (rho <= cone.y) strength = 0.0;
        else if (rho <= cone.x) strength *= pow((rho - cone.y) / (cone.x - cone.y), cone.z);
      }
    }
    ambient += strength * uLightAmbient[i];
    diffuse += strength * uLightDiffuse[i] * max(dot(normal, toLight), 0.0);
  }
}
)";

std::string VertexShader(const cPipelineKey& key) {
  auto has = [&](uint32_t slot) { return (key.inputs & 1u << slot) != 0; };
  // Attribute locations are fixed, position 0, normal 1, diffuse 2, specular 3 and texture set n
  // at 4 + n; only the attributes the vertex has are declared.
  std::string code = "#version 330 core\nlayout(location = 0) in vec4 aPosition;\n";
  if (has(cDecl::kNormalSlot)) code += "layout(location = 1) in vec3 aNormal;\n";
  if (has(cDecl::kDiffuseSlot)) code += "layout(location = 2) in vec4 aDiffuse;\n";
  if (has(cDecl::kSpecularSlot)) code += "layout(location = 3) in vec4 aSpecular;\n";
  for (uint32_t set = 0; set < 8; ++set) {
    if (has(cDecl::kTexCoordSlot + set)) code += Text("layout(location = %u) in vec4 aTexCoord%u;\n", 4 + set, set);
  }
  code += "uniform mat4 uWorld, uView, uProjection;\nuniform vec2 uPixelOffset;\nuniform mat4 uTextureMatrix[8];\n";
  code += "out vec4 vDiffuse;\n";
  // One varying per stage, not per coordinate set, since two stages may read one set through
  // different matrices.
  for (size_t stage = 0; stage < key.stageCount; ++stage) code += Text("out vec2 vTexCoord%zu;\n", stage);
  if (key.lit) code += kLightingCode;
  // P·V·W·position is the column-vector form of Direct3D's row-vector position·W·V·P.
  code += "void main() {\n  vec4 world = uWorld * aPosition;\n  vec4 clip = uProjection * (uView * world);\n";
  // Direct3D 9 samples pixels half a pixel up and left of GL: move the geometry the other way.
  code += "  clip.xy += uPixelOffset * clip.w;\n  gl_Position = clip;\n";
  if (key.lit) {
    if (has(cDecl::kNormalSlot)) {
      // Normals go through the inverse transpose of the world's 3×3 part, which keeps them
      // perpendicular under non-uniform scale.
      code += "  vec3 normal = transpose(inverse(mat3(uWorld))) * aNormal;\n";
      if (key.normalize) code += "  if (dot(normal, normal) > 0.0) normal = normalize(normal);\n";
    } else {
      // With a zero normal every diffuse term is max(0, 0) = 0, leaving only ambient and emissive
      // light.
      code += "  vec3 normal = vec3(0.0);\n";
    }
    code += "  vec4 lightAmbient, lightDiffuse;\n  Light(world.xyz, normal, lightAmbient, lightDiffuse);\n";
    code += Text("  vec4 diffuseColour = %s;\n", SourceExpression(key.diffuseSource, "uMaterialDiffuse"));
    code += Text("  vec4 colour = %s * (uGlobalAmbient + lightAmbient) + diffuseColour * lightDiffuse + %s;\n",
                         SourceExpression(key.ambientSource, "uMaterialAmbient"),
                         SourceExpression(key.emissiveSource, "uMaterialEmissive"));
    // Lit alpha comes from the diffuse source alone, and the colour is clamped to 0..1 before
    // interpolation.
    code += "  vDiffuse = clamp(vec4(colour.rgb, diffuseColour.a), 0.0, 1.0);\n";
  } else {
    // Unlit vertices without a colour are white.
    code += has(cDecl::kDiffuseSlot) ? "  vDiffuse = aDiffuse;\n" : "  vDiffuse = vec4(1.0);\n";
  }
  for (size_t stage = 0; stage < key.stageCount; ++stage) {
    const cStageKey& s = key.stages[stage];
    std::string coord = s.coordSet < 0 ? "vec2(0.0)" : Text("aTexCoord%d.xy", s.coordSet);
    // A 2-D set is extended to (u, v, 1, 0), so the translation sits in _31 and _32.
    if (s.transformed) coord = Text("(uTextureMatrix[%zu] * vec4(%s, 1.0, 0.0)).xy", stage, coord.c_str());
    code += Text("  vTexCoord%zu = %s;\n", stage, coord.c_str());
  }
  return code + "}\n";
}

std::string Argument(uint32_t arg, const char* swizzle) {
  std::string value;
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: value = "vDiffuse"; break;
    case D3DTA_TEXTURE: value = "texel"; break;
    case D3DTA_TFACTOR: value = "uTextureFactor"; break;
    default: value = "current"; break;
  }
  // Replicate is applied before complement, so TEXTURE with both modifiers gives "(vec4(1.0) -
  // vec4(texel.a)).rgb"; the default select, CURRENT among others, reads the running colour.
  if (arg & D3DTA_ALPHAREPLICATE) value = "vec4(" + value + ".a)";
  if (arg & D3DTA_COMPLEMENT) value = "(vec4(1.0) - " + value + ")";
  return value + swizzle;
}

std::string Operation(uint32_t op, const std::string& a, const std::string& b) {
  switch (op) {
    case D3DTOP_SELECTARG1: return a;
    case D3DTOP_SELECTARG2: return b;
    // The scaled, add and subtract results are clamped to 0..1.
    case D3DTOP_MODULATE2X: return "clamp(" + a + " * " + b + " * 2.0, 0.0, 1.0)";
    case D3DTOP_MODULATE4X: return "clamp(" + a + " * " + b + " * 4.0, 0.0, 1.0)";
    case D3DTOP_ADD: return "clamp(" + a + " + " + b + ", 0.0, 1.0)";
    case D3DTOP_SUBTRACT: return "clamp(" + a + " - " + b + ", 0.0, 1.0)";
    default: return a + " * " + b;  // MODULATE, and the operations the engine never sets
  }
}

std::string FragmentShader(const cPipelineKey& key) {
  std::string code = "#version 330 core\nin vec4 vDiffuse;\nuniform vec4 uTextureFactor;\nout vec4 oColour;\n";
  for (size_t stage = 0; stage < key.stageCount; ++stage) {
    code += Text("in vec2 vTexCoord%zu;\nuniform sampler2D uTexture%zu;\n", stage, stage);
  }
  // current starts as the interpolated diffuse and carries each stage's result into the next.
  code += "void main() {\n  vec4 current = vDiffuse;\n  vec4 texel;\n  vec3 rgb;\n  float alpha;\n";
  for (size_t stage = 0; stage < key.stageCount; ++stage) {
    const cStageKey& s = key.stages[stage];
    // A texture is sampled only when one of the stage's arguments reads it; a stage with no
    // texture bound reads white.
    if (s.SamplesTexture()) {
      code += s.bound ? Text("  texel = texture(uTexture%zu, vTexCoord%zu);\n", stage, stage)
                      : "  texel = vec4(1.0);\n";
    }
    code += "  rgb = " + Operation(s.colourOp, Argument(s.colourArg1, ".rgb"), Argument(s.colourArg2, ".rgb")) + ";\n";
    // A disabled alpha operation passes the previous alpha through while the colour still changes.
    code += s.alphaOp == D3DTOP_DISABLE
                ? "  alpha = current.a;\n"
                : "  alpha = " + Operation(s.alphaOp, Argument(s.alphaArg1, ".a"), Argument(s.alphaArg2, ".a")) + ";\n";
    code += "  current = vec4(rgb, alpha);\n";
  }
  return code + "  oColour = current;\n}\n";
}

GLuint Link(const cPipelineKey& key) {
  std::string log;
  // LinkGlProgram returns 0 on failure with the build text in log, which goes to the error log
  // beside the key in text form.
  const GLuint program = LinkGlProgram(VertexShader(key), FragmentShader(key), log);
  if (program == 0) {
    PlatformLog(kPlatformError, kSource, 0, "fixed-function program %s does not build: %s", key.Key().c_str(),
                log.c_str());
  }
  return program;
}

void SetColour(GLint location, const D3DCOLORVALUE& colour) {
  glUniform4f(location, colour.r, colour.g, colour.b, colour.a);
}

void SetPacked(GLint location, D3DCOLOR colour) { SetColour(location, UnpackColorValue(colour)); }

// Point and none map to nearest and every other filter, anisotropic included, to linear; the same
// mapping serves the magnification filter, and no mipmap filter is chosen.
GLint MinFilter(uint32_t filter) { return filter == D3DTEXF_POINT || filter == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR; }

GLint AddressMode(uint32_t mode) {
  switch (mode) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE: return GL_MIRROR_CLAMP_TO_EDGE;
    // Wrap and any unknown mode repeat.
    default: return GL_REPEAT;
  }
}

}  // namespace

// Replaces remembered with value and says so when they differ (or nothing was remembered yet).
template <typename T>
bool Changes(bool& known, T& remembered, const T& value) {
  // Compares raw bytes, so padding counts; SetLighting value-initialises what it compares for that
  // reason. The first call for a value always reports a change.
  if (known && std::memcmp(&remembered, &value, sizeof(T)) == 0) return false;
  std::memcpy(&remembered, &value, sizeof(T));
  known = true;
  return true;
}

// The lighting inputs of a lit program, as the device state holds them.
struct cLightingInputs {
  // Compared as one block by Changes, so a change to any light, enabled or not, resends all
  // lighting uniforms.
  D3DCOLOR ambient;
  D3DMATERIAL9 material;
  std::array<D3DLIGHT9, cDeviceState::kLightCount> lights;
  std::array<bool, cDeviceState::kLightCount> enabled;
};

struct cFixedFunctionPipeline::cProgram {
  GLuint name = 0;
  uint32_t stageCount = 0;
  // Locations are looked up once; glGetUniformLocation gives -1 for uniforms the program lacks and
  // GL ignores uploads to -1, so one upload path serves lit and unlit programs.
  GLint world, view, projection, pixelOffset, textureMatrix, textureFactor;
  GLint globalAmbient, materialDiffuse, materialAmbient, materialEmissive;
  GLint lightCount, lightType, lightDiffuse, lightAmbient, lightPosition, lightDirection, lightAttenuation, lightCone;

  // The values last uploaded, each with whether there is one yet.
  struct cUploaded {
    D3DXMATRIX world, view, projection;
    std::array<D3DXMATRIX, kStageCount> textureMatrices;
    std::array<float, 2> pixelOffset;
    D3DCOLOR textureFactor;
    cLightingInputs lighting;
    bool worldKnown, viewKnown, projectionKnown, textureMatricesKnown, pixelOffsetKnown, textureFactorKnown,
        lightingKnown;
  };
  // Value-initialised, so every Known flag starts false and the first Prepare uploads everything.
  cUploaded uploaded{};

  cProgram(GLuint program, uint32_t stages, cGlStateCache& gl) : name(program), stageCount(stages) {
    auto at = [&](const char* uniform) { return glGetUniformLocation(program, uniform); };
    world = at("uWorld"), view = at("uView"), projection = at("uProjection"), pixelOffset = at("uPixelOffset");
    textureMatrix = at("uTextureMatrix"), textureFactor = at("uTextureFactor");
    globalAmbient = at("uGlobalAmbient"), materialDiffuse = at("uMaterialDiffuse");
    materialAmbient = at("uMaterialAmbient"), materialEmissive = at("uMaterialEmissive");
    lightCount = at("uLightCount"), lightType = at("uLightType"), lightDiffuse = at("uLightDiffuse");
    lightAmbient = at("uLightAmbient"), lightPosition = at("uLightPosition");
    lightDirection = at("uLightDirection"), lightAttenuation = at("uLightAttenuation"), lightCone = at("uLightCone");
    // glUniform writes to the current program, hence the bind before each uTextureN is set to unit
    // N; these never change afterwards.
    gl.UseProgram(program);
    for (uint32_t stage = 0; stage < stages; ++stage) {
      glUniform1i(at(Text("uTexture%u", stage).c_str()), GLint(stage));
    }
  }
};

size_t cFixedFunctionPipeline::cKeyHash::operator()(const cProgramKey& key) const {
  // FNV-1a's offset basis and prime, applied per 64-bit word instead of per byte; the last step
  // folds the high half into the low for a 32-bit size_t.
  uint64_t hash = 0xCBF29CE484222325ull;
  for (uint64_t word : key.words) hash = (hash ^ word) * 0x100000001B3ull;
  return size_t(hash ^ hash >> 32);
}

cFixedFunctionPipeline::cFixedFunctionPipeline() = default;

cFixedFunctionPipeline::~cFixedFunctionPipeline() {
  for (auto& [key, program] : mPrograms) {
    // Failed builds are stored as null entries and own no GL program.
    if (program != nullptr) glDeleteProgram(program->name);
    delete program;
  }
  for (const auto& [parameters, name] : mSamplers) glDeleteSamplers(1, &name);
}

bool cFixedFunctionPipeline::Prepare(const cDeviceState& state, const cVertexDeclaration& vertex, cGlStateCache& gl) {
  cProgram* program = ProgramFor(state, vertex, gl);
  // Null when the key's program failed to build; nothing is bound or uploaded then.
  if (program == nullptr) return false;
  gl.UseProgram(program->name);
  SetUniforms(*program, state);
  BindTextures(state, program->stageCount, gl);
  return true;
}

void cFixedFunctionPipeline::ForgetGlState() {
  for (auto& [key, program] : mPrograms) {
    // Every Known flag goes false, so each program uploads all its uniforms on its next Prepare.
    if (program != nullptr) program->uploaded = {};
  }
}

cFixedFunctionPipeline::cProgram* cFixedFunctionPipeline::ProgramFor(const cDeviceState& state,
                                                                     const cVertexDeclaration& vertex,
                                                                     cGlStateCache& gl) {
  cPipelineKey key = KeyOf(state, vertex);
  cProgramKey packed = key.Packed();
  // Consecutive draws with the same key skip the map lookup; the key is still computed from the
  // state each time.
  if (mHasCurrent && packed == mCurrentKey) return mCurrent;
  auto found = mPrograms.find(packed);
  if (found == mPrograms.end()) {
    GLuint name = Link(key);
    cProgram* program = name != 0 ? new cProgram(name, uint32_t(key.stageCount), gl) : nullptr;
    // A failed build is remembered too, so it is logged once.
    found = mPrograms.emplace(packed, program).first;
  }
  mCurrentKey = packed;
  mCurrent = found->second;
  mHasCurrent = true;
  return mCurrent;
}

void cFixedFunctionPipeline::SetUniforms(cProgram& program, const cDeviceState& state) const {
  cProgram::cUploaded& up = program.uploaded;
  // The D3DX matrix's row-major floats are sent untransposed, so GL reads each as its transpose,
  // which the column-vector products in the vertex shader need.
  if (Changes(up.worldKnown, up.world, state.world)) glUniformMatrix4fv(program.world, 1, GL_FALSE, &state.world.m[0][0]);
  if (Changes(up.viewKnown, up.view, state.view)) glUniformMatrix4fv(program.view, 1, GL_FALSE, &state.view.m[0][0]);
  if (Changes(up.projectionKnown, up.projection, state.projection)) {
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, &state.projection.m[0][0]);
  }
  // Only the stages the program has read their matrices.
  bool matricesChanged = !up.textureMatricesKnown;
  for (uint32_t stage = 0; stage < program.stageCount && !matricesChanged; ++stage) {
    matricesChanged = std::memcmp(&up.textureMatrices[stage], &state.textureMatrices[stage], sizeof(D3DXMATRIX)) != 0;
  }
  // The whole array is copied and the first stageCount matrices uploaded; a program with no stages
  // uploads nothing here.
  if (matricesChanged && program.stageCount > 0) {
    up.textureMatrices = state.textureMatrices;
    up.textureMatricesKnown = true;
    glUniformMatrix4fv(program.textureMatrix, GLsizei(program.stageCount), GL_FALSE, &state.textureMatrices[0].m[0][0]);
  }
  // The offset depends only on the viewport size, so it is resent only when that changes.
  const std::array<float, 2> offset = PixelCentreOffset(state.viewport);
  if (Changes(up.pixelOffsetKnown, up.pixelOffset, offset)) glUniform2f(program.pixelOffset, offset[0], offset[1]);
  const D3DCOLOR factor = state.renderStates[D3DRS_TEXTUREFACTOR];
  if (Changes(up.textureFactorKnown, up.textureFactor, factor)) SetPacked(program.textureFactor, factor);
  // lightCount is -1 in unlit programs, whose shaders declare no light uniforms.
  if (program.lightCount >= 0) SetLighting(program, state);
}

std::array<float, 2> cFixedFunctionPipeline::PixelCentreOffset(const D3DVIEWPORT9& viewport) {
  // Half a pixel right and down, a hair less, so that edges on pixel centres fall inside on the
  // top and left and outside on the bottom and right, as Direct3D's fill rule has it.
  constexpr float kHalfPixel = 1.0f - 1.0f / 64.0f;
  // For a viewport 800 pixels wide, x is (63/64)/800 ≈ 0.00123 in clip units; since the 2-unit
  // clip range spans 800 pixels, that is 63/128 ≈ 0.49 pixel. y is negated because GL's y grows
  // upward, and the max with 1 keeps an empty viewport from dividing by zero.
  return {kHalfPixel / float(std::max(viewport.Width, 1u)), -kHalfPixel / float(std::max(viewport.Height, 1u))};
}

void cFixedFunctionPipeline::SetLighting(cProgram& program, const cDeviceState& state) const {
  // Value-initialised first, so padding compares equal too.
  cLightingInputs inputs{};
  inputs.ambient = state.renderStates[D3DRS_AMBIENT];
  inputs.material = state.material;
  inputs.lights = state.lights;
  inputs.enabled = state.lightEnabled;
  // Any difference resends every lighting uniform, not only the changed ones.
  if (!Changes(program.uploaded.lightingKnown, program.uploaded.lighting, inputs)) return;
  SetPacked(program.globalAmbient, inputs.ambient);
  SetColour(program.materialDiffuse, state.material.Diffuse);
  SetColour(program.materialAmbient, state.material.Ambient);
  SetColour(program.materialEmissive, state.material.Emissive);
  GLint count = 0;
  // Enabled lights are packed into consecutive elements: with lights 0 and 3 enabled, light 3 goes
  // to element 1 and uLightCount is 2.
  for (uint32_t index = 0; index < cDeviceState::kLightCount; ++index) {
    if (!state.lightEnabled[index]) continue;
    const D3DLIGHT9& light = state.lights[index];
    glUniform1i(program.lightType + count, GLint(light.Type));
    SetColour(program.lightDiffuse + count, light.Diffuse);
    SetColour(program.lightAmbient + count, light.Ambient);
    glUniform3f(program.lightPosition + count, light.Position.x, light.Position.y, light.Position.z);
    glUniform3f(program.lightDirection + count, light.Direction.x, light.Direction.y, light.Direction.z);
    glUniform4f(program.lightAttenuation + count, light.Attenuation0, light.Attenuation1, light.Attenuation2,
                light.Range);
    // Theta and Phi are full cone angles; the shader compares against the cosines of the half
    // angles.
    glUniform3f(program.lightCone + count, std::cos(light.Theta / 2), std::cos(light.Phi / 2), light.Falloff);
    ++count;
  }
  glUniform1i(program.lightCount, count);
}

void cFixedFunctionPipeline::BindTextures(const cDeviceState& state, uint32_t stageCount, cGlStateCache& gl) {
  // Uploads bind on the active unit, so every texture is brought up to date before any is bound.
  std::array<GLuint, kStageCount> names{};
  // Stages without a texture keep name 0 and are skipped when binding.
  for (uint32_t stage = 0; stage < stageCount; ++stage) {
    if (state.textures[stage] != nullptr) names[stage] = state.textures[stage]->GlTexture();
  }
  for (uint32_t stage = 0; stage < stageCount; ++stage) {
    if (names[stage] == 0) continue;
    const auto& sampler = state.samplerStates[stage];
    bool anisotropic = sampler[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC;
    // The parameters are min filter, mag filter, wrap S, wrap T and anisotropy, which is 1 unless
    // the min filter is anisotropic; even then a MAXANISOTROPY of 0 gives 1.
    const uint32_t samplerObject =
        SamplerFor({MinFilter(sampler[D3DSAMP_MINFILTER]), MinFilter(sampler[D3DSAMP_MAGFILTER]),
                    AddressMode(sampler[D3DSAMP_ADDRESSU]), AddressMode(sampler[D3DSAMP_ADDRESSV]),
                    anisotropic ? GLint(std::max(sampler[D3DSAMP_MAXANISOTROPY], 1u)) : 1});
    gl.BindTexture(stage, names[stage]);
    gl.BindSampler(stage, samplerObject);
  }
}

// Changing a bound sampler's parameters costs the driver far more than binding another: the few
// parameter sets a game uses each keep an object.
uint32_t cFixedFunctionPipeline::SamplerFor(const tSamplerParameters& parameters) {
  // A miss inserts 0 and fills in the name below, so one lookup serves both hit and miss.
  auto [found, added] = mSamplers.try_emplace(parameters, 0);
  if (!added) return found->second;
  GLuint name = 0;
  glGenSamplers(1, &name);
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, parameters[0]);
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, parameters[1]);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, parameters[2]);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, parameters[3]);
  // An anisotropy of 1 leaves anisotropic filtering off.
  glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY, float(parameters[4]));
  found->second = name;
  return name;
}
