#pragma once
// One compression method of packed archives, known to the archiver registry by its name.

#include "source/core/cMemoryStream.h"
#include "source/core/cStream.h"

class cArchiverMethod {
 public:
  virtual const char* Name() const = 0;
  virtual ~cArchiverMethod() = default;
  // Replaces the output's content with the packed form of the whole input, rewound; false (and
  // the output empty) when packing fails.
  virtual bool Compress(cStream& input, cMemoryStream& output) = 0;
  // Replaces the output's content with the bytes restored from the whole input, rewound; false
  // (and the output empty) when the input is damaged.
  virtual bool Decompress(cStream& input, cMemoryStream& output) = 0;
};
