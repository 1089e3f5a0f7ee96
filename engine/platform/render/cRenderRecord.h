#pragma once
// A record of the calls the device forwarded to GL (state changes, transforms, textures, buffer
// and layout bindings, lights and material, clears, draws), kept only while enabled, so tests of the callers' state caching can count what reached
// the device without reading pixels.

#include <cstdint>
#include <vector>

enum class eRecordedCall {
  RenderState,
  TextureStageState,
  SamplerState,
  Transform,
  Texture,
  Clear,
  Draw,
  DrawIndexed,
  StreamSource,
  Indices,
  Fvf,
  VertexDeclaration,
  Light,
  LightEnable,
  Material,
};

struct cRecordedCall {
  eRecordedCall call;
  uint32_t index;  // stage, sampler, stream or light index; 0 for the others
  uint32_t state;  // state or transform type; primitive count of a draw; flags of a clear; stride
                   // of a stream source; type of a light
  uint32_t value;  // value set; start vertex or start index of a draw; colour of a clear; offset of
                   // a stream source; FVF code; 1 when a buffer or layout is bound or a light is
                   // switched on, else 0
};

class cRenderRecord {
 public:
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  bool IsEnabled() const { return mEnabled; }

  void Add(eRecordedCall call, uint32_t index, uint32_t state, uint32_t value) {
    if (mEnabled) mCalls.push_back({call, index, state, value});
  }
  void Clear() { mCalls.clear(); }

  const std::vector<cRecordedCall>& Calls() const { return mCalls; }
  // Calls of one kind that named the given state (any stage or sampler).
  size_t Count(eRecordedCall call, uint32_t state) const {
    size_t count = 0;
    for (const cRecordedCall& recorded : mCalls) count += recorded.call == call && recorded.state == state;
    return count;
  }

 private:
  bool mEnabled = false;
  std::vector<cRecordedCall> mCalls;
};
