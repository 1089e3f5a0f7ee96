#pragma once
// The records of a scene file, the binary form of a scene tree. The structs have the file's
// little-endian layout and are read and written as they stand.
//
// File: a 64-byte header of eight {offset, count} pairs, one per array of SceneFileArray in that
// order, then the arrays one after the other. Offsets count from the end of the header; counts
// are in elements (bytes for the characters). The header is never byte-swapped.

#include <cstdint>

#include "platform/render/D3dxMath.h"
#include "source/core/cColor.h"

enum SceneFileArray : uint32_t {
  kSceneCharacters,      // bytes: the strings, each ending in a zero byte
  kSceneStringOffsets,   // uint32: string i starts at characters + offset[i]
  kSceneNodes,           // SceneFileNode
  kSceneMatrices,        // D3DXMATRIX, row vectors
  kSceneColors,          // cColor: red, green, blue, alpha
  kSceneAnimationPairs,  // SceneFileAnimationPair
  kSceneAttributePairs,  // SceneFileAttributePair
  kSceneMotions,         // SceneFileMotion
  kSceneArrayCount
};

constexpr uint32_t kSceneArrayElementSize[kSceneArrayCount] = {1, 4, 72, 64, 16, 8, 8, 32};

// A string index that names no string.
constexpr int32_t kSceneNoString = -1;

// What a node asks of the device's shaders.
constexpr int32_t kSceneAnyShaders = 0, kSceneNeedsShaders = 1, kSceneNeedsNoShaders = 2;

struct SceneFileArrayDescriptor {
  int32_t offset = 0, count = 0;
};

struct SceneFileHeader {
  SceneFileArrayDescriptor arrays[kSceneArrayCount];
};

// Elements first .. end - 1 of another array.
struct SceneFileRange {
  int32_t first = 0, end = 0;
};

// One object of the tree. Node 0 describes the object the scene is applied to. A node's children
// are consecutive nodes.
struct SceneFileNode {
  uint32_t link = 0;  // any value in a file; the loaded scene keeps the link (cSceneFileNode)
  int32_t reserved = 0;
  SceneFileRange children;
  SceneFileRange animationPairs;
  SceneFileRange attributePairs;
  SceneFileRange motions;
  int32_t name = kSceneNoString;
  int32_t kind = kSceneNoString;   // the object-kind keyword
  int32_t model = kSceneNoString;  // given to the object's SetModelByName
  int32_t track = kSceneNoString;  // transform-animation track: gscene resource "." track
  int32_t matrix = 0;              // the local matrix
  int32_t color = 0;               // the own colour
  int32_t shaderRequirement = kSceneAnyShaders;
  uint8_t visible = 1;
  uint8_t enabled = 1;
  uint8_t padding[2] = {};
};

// A named segment of the object's transform track.
struct SceneFileMotion {
  uint32_t link = 0;  // any value in a file
  int32_t reserved = 0;
  int32_t name = kSceneNoString;
  float first = 0;   // track time where the motion starts, seconds
  float last = 0;    // track time where it ends; last < first plays backwards
  float length = 0;  // duration, seconds
  uint8_t loop = 0;
  uint8_t padding[7] = {};
};

// The speed of one of the model's own animations.
struct SceneFileAnimationPair {
  int32_t name = kSceneNoString;
  float speed = 1.0f;
};

// A property set on the object when it is loaded.
struct SceneFileAttributePair {
  int32_t name = kSceneNoString;
  int32_t value = kSceneNoString;
};

static_assert(sizeof(SceneFileHeader) == 64);
static_assert(sizeof(SceneFileNode) == kSceneArrayElementSize[kSceneNodes]);
static_assert(sizeof(D3DXMATRIX) == kSceneArrayElementSize[kSceneMatrices]);
static_assert(sizeof(cColor) == kSceneArrayElementSize[kSceneColors]);
static_assert(sizeof(SceneFileAnimationPair) == kSceneArrayElementSize[kSceneAnimationPairs]);
static_assert(sizeof(SceneFileAttributePair) == kSceneArrayElementSize[kSceneAttributePairs]);
static_assert(sizeof(SceneFileMotion) == kSceneArrayElementSize[kSceneMotions]);
