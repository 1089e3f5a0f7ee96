/*
 * Replays a cFrameCapture with GL objects of its own. The constructor builds the program, the
 * shared vertex and index buffers, a copy of every texture-backed target and one sampler per
 * distinct parameter set, and Frame then walks the captured calls. The replay holds the capture by
 * reference, so the capture must outlive it, and the constructor, Frame and the destructor all
 * need the capture's GL context current. Fixed state, sampling and uniforms are each cached
 * between calls and marked unknown at the start of every frame and after a present, so the next
 * call sets them whole.
 */
#pragma once
// A captured frame drawn again by a plain OpenGL loop on the same context: one program (the
// transform, pixel-centre shift and colour product the capture describes), one vertex array over
// one buffer of all the frame's vertices, a framebuffer and texture of its own for every target
// the frame drew into (starting from a copy of the device's), the frame's own textures, sampler
// objects of the same parameters. Each call of the frame is made once, in order: a state that
// differs from the last call's is set whole (its target bound only when it changes), textures,
// samplers and uniforms only when they change, one GL draw per captured draw, the clears as they
// were, and the present's copy into the window and swap.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "PlainGl.h"
#include "cFrameCapture.h"

namespace frame_capture {

// Multiplying the shift by clip.w moves the vertex by uPixelOffset after the perspective divide.
// The texture coordinate's z of 1 lets the matrix's third column offset u and v, and its w of 0
// ignores the fourth column.
inline const char* const kReplayVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 2) in vec4 aDiffuse;
layout(location = 4) in vec4 aTexCoord0;
uniform mat4 uWorld, uView, uProjection, uTextureMatrix;
uniform vec2 uPixelOffset;
out vec4 vColour;
out vec2 vUv;
void main() {
  vec4 clip = uProjection * (uView * (uWorld * aPosition));
  clip.xy += uPixelOffset * clip.w;
  gl_Position = clip;
  vColour = aDiffuse;
  vUv = (uTextureMatrix * vec4(aTexCoord0.xy, 1.0, 0.0)).xy;
}
)";

// Untextured draws start from white and each enabled factor multiplies in, so a draw with all
// three flags off is opaque white.
inline const char* const kReplayFragmentShader = R"(#version 330 core
uniform sampler2D uTexture;
uniform bool uTextured, uVertexColour, uFactor;
uniform vec4 uColour;
in vec4 vColour;
in vec2 vUv;
out vec4 oColour;
void main() {
  vec4 colour = uTextured ? texture(uTexture, vUv) : vec4(1.0);
  if (uVertexColour) colour = colour * vColour;
  if (uFactor) colour = colour * uColour;
  oColour = colour;
}
)";

class cFrameReplay {
 public:
  // MakeProgram runs first because LinkProgram leaves the program in use, which lets it set the
  // sampler uniform. A sampler is made only for draws that used a sampler object, and draws with
  // equal parameters share one even where the device used several.
  explicit cFrameReplay(const cFrameCapture& capture) : mCapture(capture) {
    MakeProgram();
    MakeBuffers();
    MakeTargets();
    for (const cCapturedCall& call : capture.Calls()) {
      if (call.sampling.sampler != 0 && !mSamplers.contains(SamplerKey(call.sampling))) {
        mSamplers[SamplerKey(call.sampling)] = MakeSampler(call.sampling);
      }
    }
  }
  ~cFrameReplay() {
    for (const auto& [key, sampler] : mSamplers) glDeleteSamplers(1, &sampler);
    for (const auto& [engine, target] : mTargets) {
      glDeleteFramebuffers(1, &target.framebuffer);
      glDeleteTextures(1, &target.texture);
    }
    glDeleteRenderbuffers(1, &mDepth);
    glDeleteBuffers(2, mBuffers);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteProgram(mProgram);
  }
  cFrameReplay(const cFrameReplay&) = delete;
  cFrameReplay& operator=(const cFrameReplay&) = delete;

  // The frame once; GL draws made.
  int Frame() {
    glUseProgram(mProgram);
    glBindVertexArray(mVertexArray);
    glActiveTexture(GL_TEXTURE0);
    // Apply never sets the stencil write mask, so it is opened here so that a captured clear of
    // the stencil bit reaches every bit.
    glStencilMask(0xFFFFFFFFu);
    // Forgetting the caches makes the first call of each frame set its state, sampling and
    // uniforms whole, whatever GL was left with since the last frame.
    mStateKnown = mSamplingKnown = mUniformsKnown = false;
    int draws = 0;
    for (const cCapturedCall& call : mCapture.Calls()) {
      // cFixedState compares as bytes, so any field that differs sends the whole state again.
      if (!mStateKnown || !(call.state == mState)) Apply(call.state);
      switch (call.kind) {
        case cDrawObserver::cCall::eKind::Clear:
          glClearColor(call.clearColour[0], call.clearColour[1], call.clearColour[2], call.clearColour[3]);
          glClearDepth(call.clearDepth);
          glClearStencil(call.clearStencil);
          glClear(call.clearMask);
          break;
        case cDrawObserver::cCall::eKind::Present: Present(call); break;
        default:
          Draw(call);
          // Counts captured draws, so a quad batch split into several draws counts each part.
          ++draws;
          break;
      }
    }
    return draws;
  }

  // The pixels of the replay's copy of the device's target (B, G, R, A bytes, top row first).
  std::vector<uint8_t> ReadTarget(GLint engineFramebuffer) const {
    const auto found = mTargets.find(engineFramebuffer);
    // An unknown framebuffer, the default one included, gives an empty vector.
    if (found == mTargets.end()) return {};
    return ReadTexture(found->second.texture, found->second.width, found->second.height);
  }

  static std::vector<uint8_t> ReadTexture(GLuint texture, GLint width, GLint height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    // Rows of width * 4 bytes are always a multiple of 4, so this alignment adds no padding and
    // the size is width * height * 4: 800 x 600 gives 1,920,000 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTextureImage(texture, 0, GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(pixels.size()), pixels.data());
    return pixels;
  }

 private:
  struct cReplayTarget {
    GLuint framebuffer = 0, texture = 0;
    GLint width = 0, height = 0;
  };

  using tSamplerKey = std::tuple<GLint, GLint, GLint, GLint, float>;
  // The key leaves out the texture and the device's sampler name, so only the parameters decide
  // which replay sampler a draw gets.
  static tSamplerKey SamplerKey(const cSampling& s) {
    return {s.minFilter, s.magFilter, s.wrapS, s.wrapT, s.anisotropy};
  }

  static GLuint MakeSampler(const cSampling& s) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, s.minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, s.magFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, s.wrapS);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, s.wrapT);
    glSamplerParameterf(sampler, 0x84FE, s.anisotropy);
    return sampler;
  }

  void MakeProgram() {
    mProgram = plain_gl::LinkProgram(kReplayVertexShader, kReplayFragmentShader);
    glUniform1i(glGetUniformLocation(mProgram, "uTexture"), 0);
    auto at = [this](const char* name) { return glGetUniformLocation(mProgram, name); };
    mLocations = {at("uWorld"),  at("uView"),     at("uProjection"),   at("uTextureMatrix"), at("uPixelOffset"),
                  at("uColour"), at("uTextured"), at("uVertexColour"), at("uFactor")};
  }

  void MakeBuffers() {
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    const std::vector<cVertex>& vertices = mCapture.Vertices();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(cVertex)), vertices.data(), GL_STATIC_DRAW);
    // The element buffer is bound while the vertex array is, so the array keeps it and Draw needs
    // no binding of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    const std::vector<uint32_t>& indices = mCapture.Indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Slots 0, 2 and 4 are the shader's aPosition, aDiffuse and aTexCoord0. The GL_BGRA size with
    // normalised bytes hands the B, G, R, A colour bytes to the shader as red, green, blue, alpha.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(cVertex), nullptr);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(cVertex),
                          reinterpret_cast<const void*>(offsetof(cVertex, colour)));
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(cVertex), reinterpret_cast<const void*>(offsetof(cVertex, u)));
  }

  // A texture and framebuffer like each of the device's targets, starting from its pixels, and
  // one depth-stencil buffer shared by those that have one, as the device shares its own.
  void MakeTargets() {
    // Width and height are each the largest over all targets, so the shared depth buffer covers
    // every one: targets of 1024 x 512 and 800 x 600 give 1024 x 600, and with no targets it is 1
    // x 1.
    GLint depthWidth = 0, depthHeight = 0;
    for (const auto& [engine, target] : mCapture.Targets()) {
      depthWidth = std::max(depthWidth, target.width), depthHeight = std::max(depthHeight, target.height);
    }
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, std::max(depthWidth, 1), std::max(depthHeight, 1));
    for (const auto& [engine, target] : mCapture.Targets()) {
      // A target without a colour texture gets no copy, so calls drawing into it bind the default
      // framebuffer through Framebuffer.
      if (target.texture == 0) continue;
      cReplayTarget replay{.width = target.width, .height = target.height};
      glGenTextures(1, &replay.texture);
      glBindTexture(GL_TEXTURE_2D, replay.texture);
      // Storage in the device texture's own format lets glCopyImageSubData start the copy with the
      // device's pixels.
      glTexStorage2D(GL_TEXTURE_2D, 1, GLenum(target.format), target.width, target.height);
      glCopyImageSubData(GLuint(target.texture), GL_TEXTURE_2D, 0, 0, 0, 0, replay.texture, GL_TEXTURE_2D, 0, 0, 0, 0,
                         target.width, target.height, 1);
      glGenFramebuffers(1, &replay.framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, replay.framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, replay.texture, 0);
      if (target.depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
      mTargets[engine] = replay;
      // Draws that sample the device's target texture are sent to this copy by Texture.
      mTextures[target.texture] = replay.texture;
    }
  }

  GLuint Framebuffer(GLint engine) const {
    const auto found = mTargets.find(engine);
    return found != mTargets.end() ? found->second.framebuffer : 0;
  }

  // A texture the frame drew into stands for the replay's own copy.
  GLuint Texture(GLint engine) const {
    const auto found = mTextures.find(engine);
    // Any other texture name is used as it stands, so the device's own textures are sampled
    // directly on the same context.
    return found != mTextures.end() ? found->second : GLuint(engine);
  }

  static void Capability(GLenum capability, GLint on) {
    if (on) {
      glEnable(capability);
    } else {
      glDisable(capability);
    }
  }

  void Apply(const cFixedState& s) {
    // A framebuffer bound again ends the driver's batch of work for it, as a new target does.
    if (!mStateKnown || s.framebuffer != mState.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer(s.framebuffer));
    // Everything but the framebuffer is set unconditionally, since Apply runs only when the state
    // is unknown or differs.
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    glDepthRangef(s.depthRange[0], s.depthRange[1]);
    Capability(GL_SCISSOR_TEST, s.scissor);
    glScissor(s.scissorBox[0], s.scissorBox[1], s.scissorBox[2], s.scissorBox[3]);
    Capability(GL_BLEND, s.blend);
    glBlendFuncSeparate(GLenum(s.blendFunctions[0]), GLenum(s.blendFunctions[1]), GLenum(s.blendFunctions[2]),
                        GLenum(s.blendFunctions[3]));
    glBlendEquationSeparate(GLenum(s.blendEquations[0]), GLenum(s.blendEquations[1]));
    glColorMask(GLboolean(s.colourMask[0]), GLboolean(s.colourMask[1]), GLboolean(s.colourMask[2]),
                GLboolean(s.colourMask[3]));
    Capability(GL_DEPTH_TEST, s.depthTest);
    glDepthFunc(GLenum(s.depthFunction));
    glDepthMask(GLboolean(s.depthMask));
    Capability(GL_CULL_FACE, s.cull);
    glFrontFace(GLenum(s.frontFace));
    mState = s;
    mStateKnown = true;
  }

  void Draw(const cCapturedCall& call) {
    if (!mSamplingKnown || !(call.sampling == mSampling)) {
      glBindTexture(GL_TEXTURE_2D, Texture(call.sampling.texture));
      // at finds the sampler the constructor made for every draw with a non-zero sampler.
      glBindSampler(0, call.sampling.sampler != 0 ? mSamplers.at(SamplerKey(call.sampling)) : 0);
      mSampling = call.sampling;
      mSamplingKnown = true;
    }
    const cUniforms& u = call.uniforms;
    // Every uniform is sent again when any of them differs.
    if (!mUniformsKnown || !(u == mUniforms)) {
      glUniformMatrix4fv(mLocations.world, 1, GL_FALSE, u.world);
      glUniformMatrix4fv(mLocations.view, 1, GL_FALSE, u.view);
      glUniformMatrix4fv(mLocations.projection, 1, GL_FALSE, u.projection);
      glUniformMatrix4fv(mLocations.textureMatrix, 1, GL_FALSE, u.textureMatrix);
      glUniform2fv(mLocations.pixelOffset, 1, u.pixelOffset);
      glUniform4fv(mLocations.colour, 1, u.colour);
      glUniform1i(mLocations.textured, u.textured);
      glUniform1i(mLocations.vertexColour, u.vertexColour);
      glUniform1i(mLocations.factor, u.factor);
      mUniforms = u;
      mUniformsKnown = true;
    }
    // Indices were rebased into the one vertex buffer at capture, so no base vertex is needed; the
    // offset is in bytes, so a firstIndex of 600 gives 2400.
    glDrawElements(GL_TRIANGLES, GLsizei(call.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(call.firstIndex) * sizeof(uint32_t)));
  }

  void Present(const cCapturedCall& call) {
    const auto found = mTargets.find(call.readFramebuffer);
    // With no copy of the read framebuffer, the present neither copies nor swaps.
    if (found == mTargets.end()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, found->second.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The blit honours the scissor test, so it is turned off. Destination rows run from
    // windowHeight to 0, flipping the image while it is scaled to the window.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, found->second.width, found->second.height, 0, call.windowHeight, call.windowWidth, 0,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The bindings and scissor changed here, so the next call applies its state whole.
    mStateKnown = false;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_SwapWindow(window);
  }

  const cFrameCapture& mCapture;
  GLuint mProgram = 0, mVertexArray = 0, mDepth = 0;
  GLuint mBuffers[2] = {};
  struct cLocations {
    GLint world, view, projection, textureMatrix, pixelOffset, colour, textured, vertexColour, factor;
  } mLocations{};
  std::map<GLint, cReplayTarget> mTargets;
  std::map<GLint, GLuint> mTextures;
  std::map<tSamplerKey, GLuint> mSamplers;
  cFixedState mState;
  cSampling mSampling;
  cUniforms mUniforms;
  // False means the matching cache holds nothing yet and must be set before use.
  bool mStateKnown = false, mSamplingKnown = false, mUniformsKnown = false;
};

}  // namespace frame_capture
