#pragma once
// Sets the process-wide ByteSwapOnWrite flag for the lifetime of the object and clears it after.

#include "source/core/StreamFunctions.h"

class cByteSwapScope {
 public:
  cByteSwapScope() { ByteSwapOnWrite = true; }
  ~cByteSwapScope() { ByteSwapOnWrite = false; }
  cByteSwapScope(const cByteSwapScope&) = delete;
  cByteSwapScope& operator=(const cByteSwapScope&) = delete;
};
