#pragma once
// Records one frame as the device hands it to GL, so that a plain loop can draw it again: for
// every clear, draw and present, the fixed state GL holds at that moment (target, viewport,
// scissor, blending, write masks, depth, culling), and for a draw its texture and sampler, its
// transforms, texture matrix, colour and pixel-centre shift as the program holds them, and the
// vertices and indices it reads, copied out of its buffers. Both programs the device draws with
// are understood: the fixed-function one ("uWorld", "uView", "uProjection", "uTextureMatrix",
// "uTextureFactor", "uTexture0") and an effect's ("g_mWorldViewProj", "g_TextureOffset0",
// "g_cColor", "g_Texture0"); a draw with any other program is counted and left out. A batch of
// quads drawn at once by an effect's quad build ("g_mWorldViewProjQuads": quad k, the draw's
// vertices 4k to 4k + 3, takes matrix k) is recorded as its objects' draws one by one: a draw
// for each run of quads of one matrix.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "PlainGl.h"
#include "platform/render/cDrawObserver.h"

namespace frame_capture {

inline constexpr const char* kQuadMatrices = "g_mWorldViewProjQuads[0]";

// A vertex as the replay draws it: position (w included), colour as B, G, R, A bytes, texture
// coordinates.
struct cVertex {
  float x = 0, y = 0, z = 0, w = 1;
  uint8_t colour[4] = {255, 255, 255, 255};
  float u = 0, v = 0;
};

// The state a call meets, every field a GLint so that two states compare as bytes.
struct cFixedState {
  GLint framebuffer = 0;
  GLint viewport[4] = {};
  GLint scissor = 0;
  GLint scissorBox[4] = {};
  GLint blend = 0;
  GLint blendFunctions[4] = {};  // source and destination colour, source and destination alpha
  GLint blendEquations[2] = {};  // colour, alpha
  GLint colourMask[4] = {};
  GLint depthTest = 0, depthFunction = 0, depthMask = 0;
  GLint cull = 0, frontFace = 0;
  float depthRange[2] = {};
  bool operator==(const cFixedState& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

struct cSampling {
  GLint texture = 0;
  GLint sampler = 0;  // 0: the texture's own parameters
  GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
  float anisotropy = 1;
  bool operator==(const cSampling& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

// What the draw's program computes with: clip = projection * (view * (world * position)), moved
// by the pixel-centre shift; colour = texel (or white) * vertex colour (when used) * colour
// (when used). An effect's single matrix stands as the world, with identity view and projection.
struct cUniforms {
  float world[16] = {}, view[16] = {}, projection[16] = {}, textureMatrix[16] = {};
  float colour[4] = {1, 1, 1, 1};
  float pixelOffset[2] = {};
  GLint textured = 0, vertexColour = 0, factor = 0;
  bool operator==(const cUniforms& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

struct cCapturedCall {
  cDrawObserver::cCall::eKind kind = cDrawObserver::cCall::eKind::Clear;
  cFixedState state;
  // A clear.
  GLbitfield clearMask = 0;
  float clearColour[4] = {};
  float clearDepth = 1;
  GLint clearStencil = 0;
  // A draw: its indices into the capture's index list.
  cSampling sampling;
  cUniforms uniforms;
  uint32_t firstIndex = 0, indexCount = 0;
  // The present: the back buffer copied into the window.
  GLint readFramebuffer = 0;
  GLint windowWidth = 0, windowHeight = 0;
};

// A framebuffer the frame drew into: its colour texture, as the device made it.
struct cTarget {
  GLint texture = 0;
  GLint width = 0, height = 0, format = 0;
  bool depth = false;
};

class cFrameCapture final : public cDrawObserver {
 public:
  void BeforeCall(const cDrawObserver::cCall& call) override {
    cCapturedCall captured;
    captured.kind = call.kind;
    captured.state = ReadFixedState();
    NoteTarget(captured.state.framebuffer);
    switch (call.kind) {
      case cDrawObserver::cCall::eKind::Clear:
        captured.clearMask = call.clearMask;
        glGetFloatv(GL_COLOR_CLEAR_VALUE, captured.clearColour);
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &captured.clearDepth);
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &captured.clearStencil);
        break;
      case cDrawObserver::cCall::eKind::Present:
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &captured.readFramebuffer);
        NoteTarget(captured.readFramebuffer);
        captured.windowWidth = call.windowWidth;
        captured.windowHeight = call.windowHeight;
        break;
      default:
        if (!ReadProgram(captured) || !ReadVertices(call, captured)) {
          ++mLeftOut;
          return;
        }
        ++mDraws;
        if (IsQuadBatch()) {
          AddQuadDraws(captured);
          return;
        }
        break;
    }
    mCalls.push_back(captured);
  }

  const std::vector<cCapturedCall>& Calls() const { return mCalls; }
  const std::vector<cVertex>& Vertices() const { return mVertices; }
  const std::vector<uint32_t>& Indices() const { return mIndices; }
  const std::map<GLint, cTarget>& Targets() const { return mTargets; }
  // The GL draws the device made (a quad batch is one).
  int Draws() const { return mDraws; }
  // Draws whose program or vertices the replay cannot make.
  int LeftOut() const { return mLeftOut; }

 private:
  struct cAttribute {
    GLint enabled = 0, buffer = 0, size = 4, type = 0, normalized = 0, stride = 0;
    uint64_t offset = 0;
  };

  static GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
  }

  static cFixedState ReadFixedState() {
    cFixedState state;
    state.framebuffer = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    state.scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, state.scissorBox);
    state.blend = glIsEnabled(GL_BLEND);
    state.blendFunctions[0] = Integer(GL_BLEND_SRC_RGB);
    state.blendFunctions[1] = Integer(GL_BLEND_DST_RGB);
    state.blendFunctions[2] = Integer(GL_BLEND_SRC_ALPHA);
    state.blendFunctions[3] = Integer(GL_BLEND_DST_ALPHA);
    state.blendEquations[0] = Integer(GL_BLEND_EQUATION_RGB);
    state.blendEquations[1] = Integer(GL_BLEND_EQUATION_ALPHA);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int i = 0; i < 4; ++i) state.colourMask[i] = mask[i];
    state.depthTest = glIsEnabled(GL_DEPTH_TEST);
    state.depthFunction = Integer(GL_DEPTH_FUNC);
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    state.depthMask = depthMask;
    state.cull = glIsEnabled(GL_CULL_FACE);
    state.frontFace = Integer(GL_FRONT_FACE);
    glGetFloatv(GL_DEPTH_RANGE, state.depthRange);
    return state;
  }

  void NoteTarget(GLint framebuffer) {
    if (framebuffer == 0 || mTargets.contains(framebuffer)) return;
    cTarget target;
    const auto fbo = GLuint(framebuffer);
    GLint type = GL_NONE;
    glGetNamedFramebufferAttachmentParameteriv(fbo, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_TEXTURE) {
      glGetNamedFramebufferAttachmentParameteriv(fbo, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                                 &target.texture);
      glGetTextureLevelParameteriv(GLuint(target.texture), 0, GL_TEXTURE_WIDTH, &target.width);
      glGetTextureLevelParameteriv(GLuint(target.texture), 0, GL_TEXTURE_HEIGHT, &target.height);
      glGetTextureLevelParameteriv(GLuint(target.texture), 0, GL_TEXTURE_INTERNAL_FORMAT, &target.format);
    }
    GLint depthType = GL_NONE;
    glGetNamedFramebufferAttachmentParameteriv(fbo, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                               &depthType);
    target.depth = depthType != GL_NONE;
    mTargets[framebuffer] = target;
  }

  // The uniforms of the program in use, read as the device left them; false for a program of
  // another kind.
  static bool ReadProgram(cCapturedCall& call) {
    const auto program = GLuint(Integer(GL_CURRENT_PROGRAM));
    if (program == 0) return false;
    cUniforms& u = call.uniforms;
    auto location = [&](const char* name) { return glGetUniformLocation(program, name); };
    // An inactive matrix is the identity, which changes nothing it multiplies.
    auto matrix = [&](const char* name, float* out) {
      const GLint at = name != nullptr ? location(name) : -1;
      if (at < 0) {
        for (int i = 0; i < 16; ++i) out[i] = i % 5 == 0 ? 1.0f : 0.0f;
      } else {
        glGetUniformfv(program, at, out);
      }
    };
    const bool fixedFunction = location("uWorld") >= 0;
    const char* world = fixedFunction ? "uWorld" : IsQuadBatch() ? kQuadMatrices : "g_mWorldViewProj";
    if (location(world) < 0) return false;
    matrix(world, u.world);
    matrix(fixedFunction ? "uView" : nullptr, u.view);
    matrix(fixedFunction ? "uProjection" : nullptr, u.projection);
    matrix(fixedFunction ? "uTextureMatrix[0]" : "g_TextureOffset0", u.textureMatrix);
    const GLint colour = location(fixedFunction ? "uTextureFactor" : "g_cColor");
    u.factor = colour >= 0;
    if (u.factor) glGetUniformfv(program, colour, u.colour);
    const GLint offset = location("uPixelOffset");
    if (offset >= 0) glGetUniformfv(program, offset, u.pixelOffset);
    u.vertexColour = glGetAttribLocation(program, "aDiffuse") >= 0;
    const GLint sampler = location(fixedFunction ? "uTexture0" : "g_Texture0");
    u.textured = sampler >= 0;
    if (u.textured) {
      GLint unit = 0;
      glGetUniformiv(program, sampler, &unit);
      call.sampling = ReadSampling(unit);
    }
    return true;
  }

  static bool IsQuadBatch() {
    return glGetUniformLocation(GLuint(Integer(GL_CURRENT_PROGRAM)), kQuadMatrices) >= 0;
  }

  // The batch as its objects' draws, in its order: each run of triangles of quads that share one
  // matrix (an object's quads: a quad, or a text's glyphs), with that matrix as the world.
  void AddQuadDraws(const cCapturedCall& batch) {
    const auto program = GLuint(Integer(GL_CURRENT_PROGRAM));
    const size_t firstCall = mCalls.size();
    int64_t quad = -1;
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
      const int64_t vertex = int64_t(mIndices[i]) - mLastVertexBase + mLastFirstVertex;
      if (vertex / 4 != quad) {
        quad = vertex / 4;
        float world[16] = {};
        const std::string element = "g_mWorldViewProjQuads[" + std::to_string(quad) + "]";
        glGetUniformfv(program, glGetUniformLocation(program, element.c_str()), world);
        if (mCalls.size() == firstCall || std::memcmp(world, mCalls.back().uniforms.world, sizeof world) != 0) {
          cCapturedCall& call = mCalls.emplace_back(batch);
          call.firstIndex = i, call.indexCount = 0;
          std::memcpy(call.uniforms.world, world, sizeof world);
        }
      }
      mCalls.back().indexCount += 3;
    }
  }

  static cSampling ReadSampling(GLint unit) {
    cSampling sampling;
    const GLint active = Integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    sampling.texture = Integer(GL_TEXTURE_BINDING_2D);
    sampling.sampler = Integer(GL_SAMPLER_BINDING);
    glActiveTexture(GLenum(active));
    constexpr GLenum kMaxAnisotropy = 0x84FE;
    if (sampling.sampler != 0) {
      const auto sampler = GLuint(sampling.sampler);
      glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &sampling.minFilter);
      glGetSamplerParameteriv(sampler, GL_TEXTURE_MAG_FILTER, &sampling.magFilter);
      glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_S, &sampling.wrapS);
      glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_T, &sampling.wrapT);
      glGetSamplerParameterfv(sampler, kMaxAnisotropy, &sampling.anisotropy);
    }
    return sampling;
  }

  // The slot's format, and the buffer, offset and stride of the binding it reads.
  static cAttribute ReadAttribute(GLuint slot) {
    cAttribute attribute;
    GLint binding = 0, relativeOffset = 0;
    GLint64 bindingOffset = 0;
    glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attribute.enabled);
    glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.size);
    glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_TYPE, &attribute.type);
    glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &attribute.normalized);
    glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_RELATIVE_OFFSET, &relativeOffset);
    glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_BINDING, &binding);
    glGetIntegeri_v(GL_VERTEX_BINDING_BUFFER, GLuint(binding), &attribute.buffer);
    glGetInteger64i_v(GL_VERTEX_BINDING_OFFSET, GLuint(binding), &bindingOffset);
    glGetIntegeri_v(GL_VERTEX_BINDING_STRIDE, GLuint(binding), &attribute.stride);
    attribute.offset = uint64_t(bindingOffset) + uint64_t(relativeOffset);
    return attribute;
  }

  // The bytes of vertices first..last of the attribute, from its buffer: element i at i * stride.
  static std::vector<uint8_t> ReadBytes(const cAttribute& attribute, uint32_t componentBytes, uint64_t first,
                                        uint64_t last, GLint& stride) {
    const GLint components = attribute.size == GL_BGRA ? 4 : attribute.size;
    const auto elementBytes = GLint(components * componentBytes);
    stride = attribute.stride != 0 ? attribute.stride : elementBytes;
    std::vector<uint8_t> bytes(size_t((last - first) * uint64_t(stride) + uint64_t(elementBytes)));
    glGetNamedBufferSubData(GLuint(attribute.buffer), GLintptr(attribute.offset + first * uint64_t(stride)),
                            GLsizeiptr(bytes.size()), bytes.data());
    return bytes;
  }

  // Appends the draw's vertices (the range it reads) and its indices, rebased onto them.
  bool ReadVertices(const cDrawObserver::cCall& call, cCapturedCall& captured) {
    std::vector<uint32_t> indices;
    uint64_t first = 0, last = 0;
    if (call.kind == cDrawObserver::cCall::eKind::DrawArrays) {
      first = uint64_t(call.first), last = first + call.count - 1;
      for (uint32_t i = 0; i < call.count; ++i) indices.push_back(i);
    } else {
      std::vector<uint16_t> shorts(call.count);
      glGetNamedBufferSubData(GLuint(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING)), GLintptr(call.indexOffset),
                              GLsizeiptr(shorts.size() * 2), shorts.data());
      first = uint64_t(int64_t(call.lowest) + call.baseVertex), last = uint64_t(int64_t(call.highest) + call.baseVertex);
      for (uint16_t index : shorts) indices.push_back(index - call.lowest);
    }
    const cAttribute position = ReadAttribute(0), colour = ReadAttribute(2), texCoord = ReadAttribute(4);
    if (!position.enabled || position.type != GL_FLOAT) return false;
    const bool colourBytes = colour.enabled && colour.type == GL_UNSIGNED_BYTE && colour.normalized &&
                             (colour.size == GL_BGRA || colour.size == 4);
    if (captured.uniforms.vertexColour && !colourBytes) return false;
    if (texCoord.enabled && texCoord.type != GL_FLOAT) return false;

    const auto base = uint32_t(mVertices.size());
    mVertices.resize(mVertices.size() + size_t(last - first + 1));
    cVertex* out = mVertices.data() + base;
    GLint stride = 0;
    std::vector<uint8_t> bytes = ReadBytes(position, 4, first, last, stride);
    for (uint64_t v = 0; v <= last - first; ++v) {
      float values[4] = {0, 0, 0, 1};
      std::memcpy(values, bytes.data() + v * uint64_t(stride), size_t(position.size) * 4);
      out[v].x = values[0], out[v].y = values[1], out[v].z = values[2], out[v].w = values[3];
    }
    if (colourBytes) {
      bytes = ReadBytes(colour, 1, first, last, stride);
      for (uint64_t v = 0; v <= last - first; ++v) {
        const uint8_t* c = bytes.data() + v * uint64_t(stride);
        // Kept as B, G, R, A, the order the device's vertex colours have.
        const bool bgra = colour.size == GL_BGRA;
        const uint8_t ordered[4] = {c[bgra ? 0 : 2], c[1], c[bgra ? 2 : 0], c[3]};
        std::memcpy(out[v].colour, ordered, 4);
      }
    }
    if (texCoord.enabled) {
      bytes = ReadBytes(texCoord, 4, first, last, stride);
      for (uint64_t v = 0; v <= last - first; ++v) {
        float values[2] = {0, 0};
        std::memcpy(values, bytes.data() + v * uint64_t(stride), size_t(std::min(texCoord.size, 2)) * 4);
        out[v].u = values[0], out[v].v = values[1];
      }
    }
    captured.firstIndex = uint32_t(mIndices.size());
    captured.indexCount = uint32_t(indices.size());
    mLastVertexBase = base, mLastFirstVertex = int64_t(first);
    for (uint32_t index : indices) mIndices.push_back(base + index);
    return true;
  }

  std::vector<cCapturedCall> mCalls;
  std::vector<cVertex> mVertices;
  std::vector<uint32_t> mIndices;
  std::map<GLint, cTarget> mTargets;
  int mDraws = 0;
  int mLeftOut = 0;
  // Where the last draw's vertices went in mVertices, and the first vertex it read.
  int64_t mLastVertexBase = 0, mLastFirstVertex = 0;
};

}  // namespace frame_capture
