/*
 * Forwards each setter to the effect only when the parameter exists. A default-made parameter, or
 * one whose name the effect lacked, can therefore be set freely without reaching the effect.
 */
#include "source/directx/shader/cEffectParameter.h"

void cEffectParameter::SetMatrix(const D3DXMATRIX& matrix) const {
  if (Exists()) mEffect->SetMatrix(mHandle, &matrix);
}

void cEffectParameter::SetMatrixArray(const D3DXMATRIX* matrices, uint32_t count) const {
  if (Exists()) mEffect->SetMatrixArray(mHandle, matrices, count);
}

void cEffectParameter::SetVector(const D3DXVECTOR4& vector) const {
  if (Exists()) mEffect->SetVector(mHandle, &vector);
}

void cEffectParameter::SetVectorArray(const D3DXVECTOR4* vectors, uint32_t count) const {
  if (Exists()) mEffect->SetVectorArray(mHandle, vectors, count);
}

void cEffectParameter::SetFloat(float value) const {
  if (Exists()) mEffect->SetFloat(mHandle, value);
}

void cEffectParameter::SetFloatArray(const float* values, uint32_t count) const {
  if (Exists()) mEffect->SetFloatArray(mHandle, values, count);
}
