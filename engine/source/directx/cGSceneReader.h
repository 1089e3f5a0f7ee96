#pragma once
// Reads a gscene file into plain records and checks it whole before anything is built from it:
// every array, block 2 and the vertex and index data must lie inside the file, and the records
// must keep the rules of GSceneChecks. Nothing is allocated for an array before its extent is
// known to lie inside the file, so a damaged count never allocates beyond the file's size.

#include <cstdint>
#include <string>
#include <vector>

#include "source/directx/cGSceneContent.h"

class cStream;

class cGSceneReader {
 public:
  // Reads from the start of the stream. False when a check fails: Failure() then names the
  // first one, and the content is to be thrown away.
  bool Read(cStream& stream, cGSceneContent& content);
  const std::string& Failure() const { return mFailure; }

 private:
  bool Fail(std::string failure);
  // True when the bytes at the file position lie inside the file; else fails naming them.
  bool Fits(uint64_t position, uint64_t bytes, const char* what);
  // Reads bytes at a file position, after checking that they lie inside the file; the stream
  // position then lies after them.
  bool ReadAt(uint64_t position, uint64_t bytes, void* target, const char* what);
  // Sizes and reads one array of elements at base + offset once its extent is known to fit.
  template <class Element>
  bool ReadArray(std::vector<Element>& target, const GSceneArrayDescriptor& descriptor, uint64_t base,
                 const char* what);
  bool ReadBlock1();
  bool ReadBlock2();
  bool ReadVerticesAndIndices();

  cStream* mStream = nullptr;
  cGSceneContent* mContent = nullptr;
  uint64_t mSize = 0;
  uint64_t mPosition = 0;
  std::string mFailure;
};
