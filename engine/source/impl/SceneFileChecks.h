#pragma once
// The rules loaded scene data must keep before objects are built from it.

#include <string>

#include "source/impl/cSceneFileData.h"

// Objects nest at most this deep below the root. Building a scene recurses once per level, so a
// deeper chain, which no authored scene comes near, is refused rather than risk the stack.
constexpr int kSceneMaxDepth = 256;

// The first rule the data breaks, as a short text for the log, or "" when it keeps them all:
// string offsets inside the characters, which end in a zero byte (skipped when the offsets are
// stored byte-swapped); every node's ranges inside their arrays; children after their parent,
// each node the child of at most one range, and no deeper than kSceneMaxDepth; matrix and colour
// indices inside their arrays.
std::string CheckSceneFile(const cSceneFileData& scene, bool checkStringOffsets);
