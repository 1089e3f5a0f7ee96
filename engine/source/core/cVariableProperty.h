/*
 * Holders that read and write a bound variable in place: text goes through ParsePropertyText and
 * FormatPropertyText, and values are copied as they are.
 */
#pragma once
// A holder bound to a variable of its owner; the owner outlives the holder's map entry.

#include "source/core/PropertyText.h"
#include "source/core/cProperty.h"

template <class V>
class cVariableProperty : public cProperty {
 public:
  explicit cVariableProperty(V* variable) : mVariable(variable) {}

  // The pointer must point at a V; the type tag is not checked.
  void SetValue(const void* value, int) override { *mVariable = *static_cast<const V*>(value); }
  void SetString(const std::string& text) override { ParsePropertyText(text, *mVariable); }
  void GetValue(void* value, int) const override { *static_cast<V*>(value) = *mVariable; }
  void GetString(std::string& out) const override { out = FormatPropertyText(*mVariable); }

 private:
  // Not owned; each call dereferences it.
  V* mVariable;
};

using cIntProperty = cVariableProperty<int>;
using cBoolProperty = cVariableProperty<bool>;
using cFloatProperty = cVariableProperty<float>;
using cUIntProperty = cVariableProperty<uint32_t>;
using cMatrixProperty = cVariableProperty<D3DXMATRIX>;
