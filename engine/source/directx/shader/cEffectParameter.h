#pragma once
// One parameter of one effect, found by name: the setters reach the effect only when it has a
// parameter of that name (a handle of 0 means it has none, and every setter does nothing).

#include <cstdint>

#include "platform/render/cEffect.h"

class cEffectParameter {
 public:
  cEffectParameter() = default;
  cEffectParameter(cEffect* effect, D3DXHANDLE handle) : mEffect(effect), mHandle(handle) {}

  bool Exists() const { return mEffect != nullptr && mHandle != 0; }
  cEffect* Effect() const { return mEffect; }
  D3DXHANDLE Handle() const { return mHandle; }

  void SetMatrix(const D3DXMATRIX& matrix) const;
  void SetMatrixArray(const D3DXMATRIX* matrices, uint32_t count) const;
  void SetVector(const D3DXVECTOR4& vector) const;
  void SetVectorArray(const D3DXVECTOR4* vectors, uint32_t count) const;
  void SetFloat(float value) const;
  void SetFloatArray(const float* values, uint32_t count) const;

 private:
  cEffect* mEffect = nullptr;
  D3DXHANDLE mHandle = 0;
};
