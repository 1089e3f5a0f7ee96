#pragma once
// The binary form of scene data: reading with every check, and writing.

#include <memory>
#include <string>

#include "source/impl/cSceneFileData.h"

class cStream;

// Reads the scene whose bytes start at the stream's position: the header, then each array that
// has elements from 64 + offset bytes after the start. Null when an array does not fit the
// stream or the data breaks a rule of CheckSceneFile; the failure then names it. String offsets
// go unchecked when checkStringOffsets is false (an import reading back its own byte-swapped
// offsets).
std::unique_ptr<cSceneFileData> ReadSceneData(cStream& stream, bool checkStringOffsets, std::string& failure);

// Writes the header and then the arrays as they are in memory, without gaps, and leaves the
// stream at the end of the data. The header is never byte-swapped.
void WriteSceneData(const cSceneFileData& scene, cStream& stream);
