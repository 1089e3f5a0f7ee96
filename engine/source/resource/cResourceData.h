#pragma once
// The `data` kind: a file's raw bytes. Every file whose extension or kind has no registered kind
// becomes one, so that any file of a data folder can be carried into a packed archive.

#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceKind.h"

class cResourceData : public cResourceKind<cResourceData> {
 public:
  using cResourceKind::cResourceKind;

  // The bytes in the memory stream, rewound; false when they cannot be read.
  bool Load() override;
  bool Unload() override;
  const char* KindName() const override { return "data"; }

  // The loaded bytes, at position 0 after loading; empty while unloaded.
  cMemoryStream& Data() { return mData; }

 private:
  cMemoryStream mData;
};
