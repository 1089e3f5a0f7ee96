/*
 * Turns an effect container into GLSL programs, one per distinct pair of vertex and fragment
 * blocks, and merges those programs' float, vector and matrix uniforms by name into one list of
 * parameters. The setters store values only on the CPU and stamp each changed parameter with the
 * next value of a change counter. The expected order is D3DXCreateEffect (Build), then Begin,
 * BeginPass (which links the pass's program the first time), PrepareDraw for each draw, EndPass
 * and End. PrepareDraw uploads only the parameters whose stamp differs from what that program last
 * received. A quad batch swaps in a relinked build whose one matrix uniform becomes an array
 * indexed by gl_VertexID.
 */
#include "platform/render/cEffect.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <regex>

#include "platform/render/GlApi.h"
#include "platform/render/GlPrograms.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlslCheck.h"
#include "platform/render/cEffectSource.h"
#include "platform/render/cFixedFunctionPipeline.h"
#include "platform/render/cGlStateCache.h"
#include "platform/render/cRenderDevice.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\render\\cEffect";
// Technique handles start here so they never meet parameter handles, which run from 1 to the
// parameter count: technique 2 is 0x10002, and SetTechnique refuses anything below the base.
constexpr D3DXHANDLE kTechniqueHandles = 0x10000;
// One sampler per name g_Texture0 to g_Texture3 declared in kPrelude, bound to units 0 to 3 by
// PrepareDraw.
constexpr uint32_t kSamplerCount = 4;
// The layer's own uniform, set by the device, not a parameter.
constexpr const char* kPixelOffsetUniform = "uPixelOffset";

// Every block is compiled behind this text. ProgramText gives fragment blocks only this; vertex
// blocks also get kVertexPrelude and kVertexEpilogue.
constexpr const char* kPrelude = R"(#version 330 core
// Matrices are the device's row-vector matrices: M * v here is the device's v * M. Clip depth
// runs 0..1 and clip y points down the target; the layer adds the pixel-centre shift.
uniform sampler2D g_Texture0, g_Texture1, g_Texture2, g_Texture3;
// A texture set as the device transforms it: (u, v, 1, 0) times the texture matrix.
vec2 TexTransform(vec2 uv, mat4 m) { return (m * vec4(uv, 1.0, 0.0)).xy; }
)";

// The closing #define renames the block's own main to EffectMain. This lets the epilogue's main
// call it and then shift gl_Position.
constexpr const char* kVertexPrelude = R"(layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 4) in vec4 aTexCoord0;
layout(location = 5) in vec4 aTexCoord1;
layout(location = 6) in vec4 aTexCoord2;
layout(location = 7) in vec4 aTexCoord3;
layout(location = 8) in vec4 aTexCoord4;
layout(location = 9) in vec4 aTexCoord5;
layout(location = 10) in vec4 aTexCoord6;
layout(location = 11) in vec4 aTexCoord7;
layout(location = 12) in vec4 aBlendWeights;
layout(location = 13) in vec4 aBlendIndices;
uniform vec2 uPixelOffset;
// A quad batch's build computes the position by the same expression from the same values as the
// plain build: the language then promises both the same clip position, so their pixels agree.
invariant gl_Position;
#define main EffectMain
)";

// Direct3D 9 samples pixels half a pixel up and left of GL: the geometry moves the other way.
constexpr const char* kVertexEpilogue = R"(
#undef main
void main() {
  EffectMain();
  gl_Position.xy += uPixelOffset * gl_Position.w;
}
)";

// Row r of the device's matrix is column r of a GLSL one, stored first (for every matrix size):
// a whole 4x4 matrix keeps its floats' order.
static_assert(sizeof(D3DXMATRIX) == 16 * sizeof(float));

// Also the upper clamp in QuadBatchCapacity, so no batch needs a build larger than the last entry
// of kQuadBuildSizes.
constexpr uint32_t kMostQuadsBatched = 256;
// The sizes a pass's batch builds are made in, each build for the batches up to its size. A
// driver copies a program's whole uniform store at every draw whose values changed, so a build
// declaring 256 matrices costs a 16 KB copy even for a batch of three quads.
constexpr std::array<uint32_t, 3> kQuadBuildSizes = {16, 64, kMostQuadsBatched};
// Vertex uniforms kept back from a quad batch's matrices for the program's other uniforms.
constexpr GLint kComponentsKeptBack = 1024;

// The vertex program with its lone matrix uniform made an array of the batch's matrices, each
// read by the four vertices of its quad; empty when the code does not declare it so.
std::string QuadBatchText(const std::string& code, const std::string& name, uint32_t capacity) {
  // Rewrites the first "uniform mat4 NAME;" it finds. For NAME gWorld and capacity 16 it declares
  // gWorldQuads[16] and defines gWorld as gWorldQuads[gl_VertexID / 4], so vertex 5 reads element
  // 1. The rest of the code stays unchanged.
  std::smatch declaration;
  if (!std::regex_search(code, declaration, std::regex("uniform\\s+mat4\\s+" + name + "\\s*;"))) return {};
  const std::string array = name + "Quads";
  return declaration.prefix().str() + "uniform mat4 " + array + "[" + std::to_string(capacity) + "];\n#define " +
         name + " " + array + "[gl_VertexID / 4]\n" + declaration.suffix().str();
}

// Stores the value; true when its bits differ from what the slot held.
bool Store(float& slot, float value) {
  // Compares bits, not float values: 0.0 over -0.0 counts as a change, and a NaN stored again with
  // the same bits does not.
  if (std::memcmp(&slot, &value, sizeof value) == 0) return false;
  slot = value;
  return true;
}

std::string ProgramText(const cEffectSource::cBlock& block) {
  if (block.stage == cEffectSource::eStage::Fragment) return kPrelude + block.code;
  return std::string(kPrelude) + kVertexPrelude + block.code + kVertexEpilogue;
}

// Floats per element of the GL types that are parameters; 0 for the others.
uint32_t Components(uint32_t glType) {
  // Samplers, ints and every other type give 0, which is how AddParameters leaves them out of the
  // parameters.
  switch (glType) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT2: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
  }
}

// Rows (and columns) of a square matrix type; 0 for the others.
uint32_t MatrixSize(uint32_t glType) {
  switch (glType) {
    case GL_FLOAT_MAT2: return 2;
    case GL_FLOAT_MAT3: return 3;
    case GL_FLOAT_MAT4: return 4;
    default: return 0;
  }
}

}  // namespace

// values holds elements times components floats, packed. version 0 means never set; otherwise it
// is the mChanges value at the last change.
struct cEffect::cParameter {
  std::string name;
  uint32_t glType;
  uint32_t elements;
  std::vector<float> values;
  uint64_t version = 0;
};

// One per distinct vertex and fragment block pair, shared by every pass that names that pair. It
// also owns its quad builds, which are cPrograms themselves.
struct cEffect::cProgram {
  std::string vertexName, fragmentName;
  std::string vertexCode, fragmentCode;
  std::vector<cGlslUniform> uniforms;
  // Made by the first BeginPass; a program GL refused stays refused.
  cGlName name;
  // Set when linking fails, or for a quad build whose code has no matching declaration.
  // BuildGlProgram then fails at once without logging again.
  bool refused = false;
  bool samplersBound = false;
  GLint pixelOffset = -1;
  // Per parameter: its location (-1 when the program does not use it), the elements GL takes,
  // and the version last uploaded.
  std::vector<GLint> locations;
  std::vector<GLsizei> sizes;
  std::vector<uint64_t> uploaded;
  // The mChanges value at this program's last Upload; when they match, no parameter can need
  // uploading.
  uint64_t seenChanges = 0;
  std::array<float, 2> offset{};
  bool offsetKnown = false;
  // The builds that draw quad batches, one per size in kQuadBuildSizes, made for one parameter
  // at the first batch of their size.
  std::array<std::unique_ptr<cProgram>, kQuadBuildSizes.size()> quads;
  // The parameter the quad builds were made for (0 before the first batch); a batch for any other
  // handle is refused.
  D3DXHANDLE quadParameter = 0;
  // Location of the NAMEQuads array in a quad build, which UploadQuadBatch writes.
  GLint quadMatrices = -1;
  uint64_t quadsUploaded = 0;
};

struct cEffect::cTechnique {
  std::string name;
  // Indexes into mPrograms rather than pointers, so they stay valid when mPrograms grows.
  std::vector<size_t> passes;  // programs
};

HRESULT D3DXCreateEffect(cRenderDevice* device, const void* data, uint32_t length, cEffectInclude* include,
                         std::unique_ptr<cEffect>* effect, std::string* messages) {
  // Cleared first, so on any failure the caller holds no effect.
  effect->reset();
  std::string text;
  // Plain new because the constructor is private; only this friend function can call it.
  std::unique_ptr<cEffect> made(new cEffect(device));
  // A null data pointer is parsed as empty text, whatever length says.
  const bool built = made->Build(std::string_view(static_cast<const char*>(data), data != nullptr ? length : 0),
                                 include, text);
  // Messages are handed back on failure too, because that is when they explain why.
  if (messages != nullptr) *messages = text;
  if (!built) return E_FAIL;
  *effect = std::move(made);
  return D3D_OK;
}

cEffect::cEffect(cRenderDevice* device) : mDevice(device) {}

cEffect::~cEffect() {
  // Detaches the effect from the device if a pass is still open, before the programs are deleted.
  if (mOpenPass) EndPass();
  for (cProgram& program : mPrograms) {
    program.name.Delete(eGlObject::Program);
    for (const std::unique_ptr<cProgram>& quads : program.quads) {
      if (quads != nullptr) quads->name.Delete(eGlObject::Program);
    }
  }
}

// Any parse, check or parameter failure returns false at once, and D3DXCreateEffect then gives no
// effect.
bool cEffect::Build(std::string_view text, cEffectInclude* include, std::string& messages) {
  cEffectSource source;
  if (!source.Parse(text, include, messages)) return false;
  const std::vector<cEffectSource::cBlock>& blocks = source.Blocks();
  for (const cEffectSource::cTechnique& technique : source.Techniques()) {
    cTechnique& made = mTechniques.emplace_back(cTechnique{technique.name, {}});
    for (const cEffectSource::cPass& pass : technique.passes) {
      const cEffectSource::cBlock &vertex = blocks[pass.vertex], &fragment = blocks[pass.fragment];
      // Programs are matched by block names, so passes naming the same pair share one program, its
      // GL name and its upload state.
      auto same = [&](const cProgram& p) { return p.vertexName == vertex.name && p.fragmentName == fragment.name; };
      auto found = std::find_if(mPrograms.begin(), mPrograms.end(), same);
      if (found == mPrograms.end()) {
        cProgram program;
        program.vertexName = vertex.name, program.fragmentName = fragment.name;
        program.vertexCode = ProgramText(vertex), program.fragmentCode = ProgramText(fragment);
        std::string log;
        const bool checked = CheckGlslProgram(program.vertexCode, program.fragmentCode, program.uniforms, log);
        // Warnings are kept even for a program that passes, prefixed with its pair of block names.
        if (!log.empty()) messages += "program " + vertex.name + " + " + fragment.name + ":\n" + log;
        if (!checked || !AddParameters(program, messages)) return false;
        found = mPrograms.insert(mPrograms.end(), std::move(program));
      }
      made.passes.push_back(size_t(found - mPrograms.begin()));
    }
  }
  // Sized only after every program is added, because later programs can add parameters. Each
  // program's arrays cover every parameter, including ones it never declares.
  for (cProgram& program : mPrograms) {
    program.locations.assign(mParameters.size(), -1);
    program.sizes.assign(mParameters.size(), 0);
    program.uploaded.assign(mParameters.size(), 0);
  }
  mCurrentTechnique = 0;
  return true;
}

// Joins a program's uniforms into the shared list by name. A name seen again must have the same GL
// type and takes the larger element count: float4 gColor[2] in one program and gColor[3] in
// another give 3 elements, 12 floats.
bool cEffect::AddParameters(const cProgram& program, std::string& messages) {
  for (const cGlslUniform& uniform : program.uniforms) {
    const uint32_t components = Components(uniform.glType);
    if (components == 0 || uniform.name == kPixelOffsetUniform) continue;
    auto same = [&](const cParameter& p) { return p.name == uniform.name; };
    auto found = std::find_if(mParameters.begin(), mParameters.end(), same);
    if (found == mParameters.end()) {
      mParameters.push_back({uniform.name, uniform.glType, uniform.elements, {}, 0});
      found = mParameters.end() - 1;
    } else if (found->glType != uniform.glType) {
      messages += "parameter " + uniform.name + " has a different type in program " + program.vertexName + " + " +
                  program.fragmentName + "\n";
      return false;
    }
    found->elements = std::max(found->elements, uniform.elements);
    // resize keeps the floats already there and zero-fills the new ones.
    found->values.resize(size_t(found->elements) * components);
  }
  return true;
}

D3DXHANDLE cEffect::GetParameterByName(D3DXHANDLE parent, std::string_view name) const {
  // Parameters have no members, so only top-level lookups succeed.
  if (parent != 0) return 0;
  for (size_t i = 0; i < mParameters.size(); ++i) {
    // Handle is index plus one, leaving 0 for none: the third parameter is handle 3.
    if (mParameters[i].name == name) return D3DXHANDLE(i + 1);
  }
  return 0;
}

D3DXHANDLE cEffect::GetTechniqueByName(std::string_view name) const {
  for (size_t i = 0; i < mTechniques.size(); ++i) {
    if (mTechniques[i].name == name) return TechniqueHandle(i);
  }
  return 0;
}

D3DXHANDLE cEffect::TechniqueHandle(std::optional<size_t> index) {
  return index ? kTechniqueHandles + D3DXHANDLE(*index) : 0;
}

HRESULT cEffect::SetTechnique(D3DXHANDLE technique) {
  // The lower bound is checked first, so the unsigned subtraction never wraps.
  if (mBegunTechnique || technique < kTechniqueHandles || technique - kTechniqueHandles >= mTechniques.size()) {
    return D3DERR_INVALIDCALL;
  }
  mCurrentTechnique = technique - kTechniqueHandles;
  return D3D_OK;
}

HRESULT cEffect::Begin(uint32_t* passes, uint32_t) {
  // Zeroed first, so a failing call still leaves a defined count.
  if (passes != nullptr) *passes = 0;
  if (mBegunTechnique || !mCurrentTechnique) return D3DERR_INVALIDCALL;
  mBegunTechnique = mCurrentTechnique;
  if (passes != nullptr) *passes = uint32_t(mTechniques[*mBegunTechnique].passes.size());
  return D3D_OK;
}

HRESULT cEffect::BeginPass(uint32_t pass) {
  // Linking needs GL, so the owning thread and a device are required here, unlike creation.
  if (!mBegunTechnique || mOpenPass || mDevice == nullptr || !IsGlOwnerThread()) return D3DERR_INVALIDCALL;
  const cTechnique& technique = mTechniques[*mBegunTechnique];
  if (pass >= technique.passes.size()) return D3DERR_INVALIDCALL;
  cProgram& program = mPrograms[technique.passes[pass]];
  // A name of 0 means the program has not been linked yet in this context.
  if (program.name.Get() == 0 && !BuildGlProgram(program)) return E_FAIL;
  // Holds the program's index, not the pass number, since PrepareDraw needs the program.
  mOpenPass = technique.passes[pass];
  // From here the device routes draws through PrepareDraw on this effect.
  mDevice->SetProgramDraw(this);
  return D3D_OK;
}

HRESULT cEffect::EndPass() {
  if (!mOpenPass) return D3DERR_INVALIDCALL;
  mOpenPass.reset();
  // Drops any batch, so the next pass starts with the single matrix.
  mQuadBuild = nullptr;
  // Only detaches if the device still points at this effect, not at another effect begun since.
  if (mDevice != nullptr && mDevice->ProgramDraw() == this) mDevice->SetProgramDraw(nullptr);
  return D3D_OK;
}

HRESULT cEffect::End() {
  if (!mBegunTechnique) return D3DERR_INVALIDCALL;
  if (mOpenPass) EndPass();
  mBegunTechnique.reset();
  return D3D_OK;
}

bool cEffect::BuildGlProgram(cProgram& program) {
  if (program.refused) return false;
  std::string log;
  const GLuint name = LinkGlProgram(program.vertexCode, program.fragmentCode, log);
  if (name == 0) {
    program.refused = true;
    PlatformLog(kPlatformError, kSource, 0, "program %s + %s does not build: %s", program.vertexName.c_str(),
                program.fragmentName.c_str(), log.c_str());
    return false;
  }
  program.name.Set(name);
  // A program made again (its first context gone) starts with no values and no samplers set.
  program.samplersBound = program.offsetKnown = false;
  program.seenChanges = 0;
  // Zeroed versions make every parameter that was ever set upload again. Parameters still at
  // version 0 match and are skipped, so they keep the program's initial values.
  program.uploaded.assign(mParameters.size(), 0);
  for (size_t i = 0; i < mParameters.size(); ++i) {
    // -1 for parameters this program does not use; Upload skips them.
    program.locations[i] = glGetUniformLocation(name, mParameters[i].name.c_str());
  }
  // GL takes no more elements of an array than it keeps active.
  GLint active = 0;
  glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &active);
  for (GLint index = 0; index < active; ++index) {
    char uniformName[256] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name, GLuint(index), sizeof uniformName, nullptr, &size, &type, uniformName);
    std::string_view base(uniformName);
    // GL reports an array as "name[0]"; stripping the suffix lets it match the parameter's name.
    if (base.ends_with("[0]")) base.remove_suffix(3);
    const D3DXHANDLE handle = GetParameterByName(0, base);
    // Caps the upload count by what GL keeps active and what values holds. Declaring float4 g[8]
    // but reading only up to g[2] makes GL report 3, so 3 elements are sent.
    if (handle != 0) program.sizes[handle - 1] = std::min<GLsizei>(size, GLsizei(mParameters[handle - 1].elements));
  }
  program.pixelOffset = glGetUniformLocation(name, kPixelOffsetUniform);
  return true;
}

bool cEffect::PrepareDraw(const cDeviceState& state, cGlStateCache& gl) {
  if (!mOpenPass) return false;
  // A set batch replaces the pass's program with its quad build for every draw until EndPass or an
  // empty batch.
  cProgram& program = mQuadBuild != nullptr ? *mQuadBuild : mPrograms[*mOpenPass];
  const GLuint name = program.name.Get();
  // The program must be current before any glUniform call below, since those calls write to the
  // current program.
  gl.UseProgram(name);
  if (!program.samplersBound) {
    for (uint32_t unit = 0; unit < kSamplerCount; ++unit) {
      const std::string sampler = "g_Texture" + std::to_string(unit);
      // Sampler units persist in the program object, so they are set once per link.
      glUniform1i(glGetUniformLocation(name, sampler.c_str()), GLint(unit));
    }
    program.samplersBound = true;
  }
  // mChanges starts at 1 while a fresh program's seenChanges is 0, so the first draw after a link
  // always runs Upload.
  if (program.seenChanges != mChanges) Upload(program);
  // Recomputed from the viewport each draw, but uploaded only when it differs from the last value
  // sent to this program.
  const std::array<float, 2> offset = cFixedFunctionPipeline::PixelCentreOffset(state.viewport);
  if (!program.offsetKnown || offset != program.offset) {
    glUniform2f(program.pixelOffset, offset[0], offset[1]);
    program.offset = offset;
    program.offsetKnown = true;
  }
  // Sent after Upload. The batched parameter itself has no location in the build, because the
  // macro replaced it.
  if (mQuadBuild != nullptr) UploadQuadBatch(program);
  return true;
}

// Asked of the driver once: a query each batch costs more than the batch saves on a small one.
uint32_t cEffect::QuadBatchCapacity() {
  // Shared by every effect and device, and computed again while it is 0. With 4096 components,
  // (4096 - 1024) / 16 gives 192 quads; with 16384 the result 960 clamps to 256.
  static uint32_t capacity = 0;
  if (capacity == 0) {
    GLint components = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
    capacity = uint32_t(std::clamp<GLint>((components - kComponentsKeptBack) / 16, 0, kMostQuadsBatched));
  }
  return capacity;
}

HRESULT cEffect::SetQuadBatch(D3DXHANDLE handle, const D3DXMATRIX* matrices, uint32_t count) {
  const cParameter* parameter = Parameter(handle);
  // Only a lone float4x4 can be batched; rejection happens before anything changes, so a refused
  // call keeps the previous batch.
  if (!mOpenPass || parameter == nullptr || parameter->glType != GL_FLOAT_MAT4 || parameter->elements != 1 ||
      count > QuadBatchCapacity() || (count > 0 && matrices == nullptr)) {
    return D3DERR_INVALIDCALL;
  }
  // A count of 0 clears the batch and returns to the pass's own program.
  cProgram* build = count > 0 ? QuadProgram(mPrograms[*mOpenPass], handle, count) : nullptr;
  if (count > 0 && build == nullptr) return E_FAIL;
  mQuadBuild = build;
  // Stored as SetMatrixArray stores whole matrices.
  mQuadMatrices.resize(size_t(count) * 16);
  if (count > 0) std::memcpy(mQuadMatrices.data(), matrices, size_t(count) * sizeof(D3DXMATRIX));
  // The new version makes whichever build draws next upload the matrices again.
  ++mQuadVersion;
  return D3D_OK;
}

// The program's smallest quad build for the parameter that takes count quads, made (and linked)
// the first time; null when its code does not lend itself or GL refuses it.
cEffect::cProgram* cEffect::QuadProgram(cProgram& program, D3DXHANDLE handle, uint32_t count) {
  if (program.quadParameter != 0 && program.quadParameter != handle) return nullptr;
  program.quadParameter = handle;
  const uint32_t capacity = QuadBatchCapacity();
  size_t size = 0;
  while (size + 1 < kQuadBuildSizes.size() && std::min(kQuadBuildSizes[size], capacity) < count) ++size;
  std::unique_ptr<cProgram>& build = program.quads[size];
  if (build == nullptr) {
    const uint32_t matrices = std::min(kQuadBuildSizes[size], capacity);
    std::string vertexCode = QuadBatchText(program.vertexCode, mParameters[handle - 1].name, matrices);
    build = std::make_unique<cProgram>();
    build->vertexName = program.vertexName + " (" + std::to_string(matrices) + " quads)";
    build->fragmentName = program.fragmentName;
    build->vertexCode = std::move(vertexCode), build->fragmentCode = program.fragmentCode;
    // Copies the per-parameter arrays so BuildGlProgram can fill locations and sizes for the
    // build.
    build->locations = program.locations, build->sizes = program.sizes, build->uploaded = program.uploaded;
    build->refused = build->vertexCode.empty();
  }
  cProgram& quads = *build;
  if (quads.name.Get() == 0) {
    if (!BuildGlProgram(quads)) return nullptr;
    // The rewritten code turns the original uniform into a macro, so its parameter location here
    // is -1. The matrices go through this array location instead.
    quads.quadMatrices = glGetUniformLocation(quads.name.Get(), (mParameters[handle - 1].name + "Quads").c_str());
    // Zero never equals mQuadVersion after SetQuadBatch's increment, so the first draw with a new
    // build uploads.
    quads.quadsUploaded = 0;
  }
  return &quads;
}

void cEffect::UploadQuadBatch(cProgram& program) {
  if (program.quadsUploaded == mQuadVersion) return;
  // The count comes from the stored matrices. It never exceeds the build's array size, because
  // QuadProgram chose a size that holds it.
  glUniformMatrix4fv(program.quadMatrices, GLsizei(mQuadMatrices.size() / 16), GL_FALSE, mQuadMatrices.data());
  program.quadsUploaded = mQuadVersion;
}

void cEffect::Upload(cProgram& program) {
  for (size_t i = 0; i < mParameters.size(); ++i) {
    const cParameter& parameter = mParameters[i];
    const GLint location = program.locations[i];
    // Unused parameters, and ones whose version this program already has (including never-set ones
    // at 0), are skipped.
    if (location < 0 || program.uploaded[i] == parameter.version) continue;
    program.uploaded[i] = parameter.version;
    // The GL element count from BuildGlProgram, not the parameter's full element count.
    const GLsizei count = program.sizes[i];
    const float* values = parameter.values.data();
    switch (parameter.glType) {
      case GL_FLOAT: glUniform1fv(location, count, values); break;
      case GL_FLOAT_VEC2: glUniform2fv(location, count, values); break;
      case GL_FLOAT_VEC3: glUniform3fv(location, count, values); break;
      case GL_FLOAT_VEC4: glUniform4fv(location, count, values); break;
      case GL_FLOAT_MAT2: glUniformMatrix2fv(location, count, GL_FALSE, values); break;
      case GL_FLOAT_MAT3: glUniformMatrix3fv(location, count, GL_FALSE, values); break;
      case GL_FLOAT_MAT4: glUniformMatrix4fv(location, count, GL_FALSE, values); break;
      default: break;
    }
  }
  program.seenChanges = mChanges;
}

cEffect::cParameter* cEffect::Parameter(D3DXHANDLE handle) {
  // Valid handles run from 1 to the parameter count; technique handles and 0 give null.
  return handle >= 1 && handle <= mParameters.size() ? &mParameters[handle - 1] : nullptr;
}

const cEffect::cParameter* cEffect::Parameter(D3DXHANDLE handle) const {
  return handle >= 1 && handle <= mParameters.size() ? &mParameters[handle - 1] : nullptr;
}

// A value set again unchanged is not uploaded again; one never set keeps the program's own
// initial value until it is set, whatever it is set to.
void cEffect::Changed(cParameter& parameter, bool changed) {
  // A first set always stamps the parameter, even with values equal to the zero fill, so it
  // overrides the program's own initial value. Later sets stamp only on a real bit change.
  if (changed || parameter.version == 0) parameter.version = ++mChanges;
}

HRESULT cEffect::SetMatrix(D3DXHANDLE handle, const D3DXMATRIX* matrix) { return SetMatrixArray(handle, matrix, 1); }

HRESULT cEffect::SetMatrixArray(D3DXHANDLE handle, const D3DXMATRIX* matrices, uint32_t count) {
  cParameter* parameter = Parameter(handle);
  const uint32_t size = parameter != nullptr ? MatrixSize(parameter->glType) : 0;
  if (size == 0 || matrices == nullptr) return D3DERR_INVALIDCALL;
  // Only the first min(count, elements) elements are written; the rest keep their values.
  const uint32_t floats = size * size, elements = std::min(count, parameter->elements);
  // A 4x4 parameter's packed floats have the D3DXMATRIX layout, so one memcmp and memcpy cover
  // every element.
  if (size == 4) {
    // Whole matrices: compared and copied at once.
    const size_t bytes = size_t(elements) * sizeof(D3DXMATRIX);
    const bool changed = std::memcmp(parameter->values.data(), matrices, bytes) != 0;
    if (changed) std::memcpy(parameter->values.data(), matrices, bytes);
    Changed(*parameter, changed);
    return D3D_OK;
  }
  bool changed = false;
  for (uint32_t element = 0; element < elements; ++element) {
    for (uint32_t row = 0; row < size; ++row) {
      for (uint32_t column = 0; column < size; ++column) {
        // A smaller matrix takes the upper-left part, packed by row. For a float3x3, element 0's
        // float 1*3+2 takes m[1][2].
        changed |= Store(parameter->values[element * floats + row * size + column], matrices[element].m[row][column]);
      }
    }
  }
  Changed(*parameter, changed);
  return D3D_OK;
}

HRESULT cEffect::SetVector(D3DXHANDLE handle, const D3DXVECTOR4* vector) { return SetVectorArray(handle, vector, 1); }

HRESULT cEffect::SetVectorArray(D3DXHANDLE handle, const D3DXVECTOR4* vectors, uint32_t count) {
  cParameter* parameter = Parameter(handle);
  // Matrix types are refused. Each element takes the first Components floats of x, y, z, w, so a
  // vec2[5] given 3 vectors fills floats 0 to 5.
  if (parameter == nullptr || vectors == nullptr || MatrixSize(parameter->glType) != 0) return D3DERR_INVALIDCALL;
  const uint32_t components = Components(parameter->glType);
  bool changed = false;
  for (uint32_t element = 0; element < std::min(count, parameter->elements); ++element) {
    const float values[4] = {vectors[element].x, vectors[element].y, vectors[element].z, vectors[element].w};
    for (uint32_t component = 0; component < components; ++component) {
      changed |= Store(parameter->values[element * components + component], values[component]);
    }
  }
  Changed(*parameter, changed);
  return D3D_OK;
}

HRESULT cEffect::SetFloat(D3DXHANDLE handle, float value) { return SetFloatArray(handle, &value, 1); }

HRESULT cEffect::SetFloatArray(D3DXHANDLE handle, const float* values, uint32_t count) {
  cParameter* parameter = Parameter(handle);
  if (parameter == nullptr || (values == nullptr && count > 0)) return D3DERR_INVALIDCALL;
  bool changed = false;
  // Fills the packed floats in order, ignoring element boundaries: 7 floats into a vec2[5] fill
  // three elements and half of the fourth.
  for (size_t i = 0; i < std::min<size_t>(count, parameter->values.size()); ++i) {
    changed |= Store(parameter->values[i], values[i]);
  }
  Changed(*parameter, changed);
  return D3D_OK;
}

std::vector<float> cEffect::GetFloats(D3DXHANDLE handle) const {
  const cParameter* parameter = Parameter(handle);
  // Returns a copy, so later sets do not change what the caller holds.
  return parameter != nullptr ? parameter->values : std::vector<float>{};
}
