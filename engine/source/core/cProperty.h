#pragma once
// A typed value reachable by name. Every holder converts its value to and from text, which is
// how configuration files and scene data reach typed variables.

#include <string>

#include "source/core/cSharedRef.h"

class cProperty {
 public:
  virtual ~cProperty() = default;
  // Copies a value of the holder's type in; the type tag is for callers' bookkeeping only.
  virtual void SetValue(const void* value, int typeTag) = 0;
  virtual void SetString(const std::string& text) = 0;
  virtual void GetValue(void* value, int typeTag) const = 0;
  virtual void GetString(std::string& out) const = 0;
};

using cPropertyRef = cSharedRef<cProperty>;
