#pragma once
// The records of a gscene file, the container of all 3-D content: meshes with their materials,
// vertex and index data and animation data, transform tracks and collision nodes. The structs
// have the file's little-endian layout and are read and used in place.
//
// File: a 220-byte header; block 1, the 23 arrays of GSceneArray in that order (offsets count
// from the end of the header); block 2, the vertex-stream records, index-list lengths and
// declaration elements (offsets count from where the reader stood after block 1, the end of the
// last non-empty array of block 1), followed without a gap by the vertices of every stream and
// the 16-bit indices of every list.

#include <cstdint>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"

// Elements first .. end - 1 of another array.
struct GSceneRange {
  uint32_t first = 0, end = 0;
  uint32_t Count() const { return end - first; }
};

struct GSceneArrayDescriptor {
  uint32_t offset = 0, count = 0;
};

// The arrays of block 1, numbered by their descriptor's place in the header.
enum GSceneArray : uint32_t {
  kGScenePool,              // bytes: the names, each ending in a zero byte
  kGSceneStringOffsets,     // uint32: name i starts at pool + offset[i]
  kGSceneTextureNames,      // uint32 name indices, selected by the materials
  kGSceneMeshes,            // GSceneMesh
  kGSceneTracks,            // GSceneTrack
  kGSceneNodes,             // GSceneNode
  kGSceneShorts,            // uint16, loaded and not used
  kGSceneKeyTimes,          // float seconds
  kGSceneMaterials,         // GSceneMaterial
  kGSceneAddressModes,      // GSceneAddressModes
  kGSceneValues2,           // D3DXVECTOR2 (morph texture coordinates)
  kGSceneValues3,           // D3DXVECTOR3 (positions, normals, translation and scale keys, points)
  kGSceneValues4,           // D3DXQUATERNION rotations, or colours r, g, b, a
  kGSceneMotions,           // GSceneMotion
  kGSceneFrameGrids,        // GSceneFrameGrid
  kGSceneMorphSets,         // GSceneMorphSet
  kGSceneSkeletons,         // GSceneSkeleton
  kGSceneKeySpans,          // GSceneKeySpan
  kGSceneMorphChannels,     // GSceneMorphChannel
  kGSceneBoneTracks,        // GSceneBoneTrack
  kGSceneBones,             // GSceneBone
  kGSceneBinds,             // GSceneBind
  kGSceneInfluences,        // GSceneInfluence
  kGSceneArrayCount
};

// The arrays of block 2.
enum GSceneBlock2Array : uint32_t { kGSceneVertexStreams, kGSceneIndexLists, kGSceneElements, kGSceneBlock2Count };

constexpr uint32_t kGSceneArrayElementSize[kGSceneArrayCount] = {1,  4,  4,  88, 48, 56, 2,  4, 24, 8, 8, 12,
                                                                 16, 20, 16, 8,  32, 8,  12, 28, 56, 76, 8};
constexpr uint32_t kGSceneBlock2ElementSize[kGSceneBlock2Count] = {16, 4, 8};

struct GSceneHeader {
  uint32_t word1 = 0;  // not interpreted
  GSceneArrayDescriptor arrays[kGSceneArrayCount];
  GSceneArrayDescriptor block2[kGSceneBlock2Count];
  uint32_t word2 = 0, word3 = 0;  // not interpreted
};

struct GSceneBox {
  D3DXVECTOR3 min, max;
};

// Animation types of a mesh; other values mean none.
constexpr uint32_t kGSceneNoAnimation = 0, kGSceneMorph = 1, kGSceneFrames = 2, kGSceneSkinned = 3;

struct GSceneMesh {
  uint32_t owner = 0;  // meaningless in the file; the scene data keeps the link (cSceneRecord)
  uint32_t name = 0;
  GSceneBox box;
  GSceneRange materials;
  uint32_t animationType = kGSceneNoAnimation;
  uint32_t animationIndex = 0;  // morph set, frame grid or skeleton by the type
  GSceneRange motions;
  GSceneRange keyTimes;
  uint32_t vertexStream = 0;
  GSceneRange vertices;  // in the stream
  uint32_t indexList = 0;
  GSceneRange indices;  // in the list; index values count from vertices.first
};

// Key i of every kind belongs to key time i; a kind may have fewer keys than key times.
struct GSceneTrack {
  uint32_t owner = 0;
  uint32_t name = 0;
  GSceneRange keyTimes, translations, rotations, scales, colours;
};

// Shape type 3 is one polygon through all points; any other is a triangle list.
constexpr uint32_t kGScenePolygon = 3;

struct GSceneNode {
  uint32_t owner = 0;
  uint32_t reserved = 0;
  uint32_t name = 0;
  uint32_t shapeType = 0;
  GSceneBox box;
  GSceneRange points;
  GSceneRange reservedRange;
};

struct GSceneMaterial {
  uint32_t startIndex = 0;  // position in the mesh's whole index list
  uint32_t primitiveCount = 0;
  GSceneRange addressModes, textureNames;
};

struct GSceneAddressModes {
  uint32_t u = 0, v = 0;
};

constexpr uint32_t kGSceneMotionLoop = 1, kGSceneMotionStep = 2;

struct GSceneMotion {
  uint32_t name = 0;
  float first = 0, last = 0, length = 0;
  uint32_t flags = 0;
};

struct GSceneFrameGrid {
  float cellWidth = 0, cellHeight = 0;
  uint32_t frameCount = 0, columns = 0;
};

struct GSceneMorphSet {
  GSceneRange channels;
};

// Morph channel components: 0 position, 1 normal, 2 diffuse colour, 3 to 10 texture sets 0 to 7.
constexpr uint32_t kGScenePositionChannel = 0, kGSceneNormalChannel = 1, kGSceneColourChannel = 2,
                   kGSceneFirstTexCoordChannel = 3, kGSceneLastTexCoordChannel = 10;

struct GSceneMorphChannel {
  uint32_t component = 0;
  GSceneRange keySpans;  // one per key time of the mesh
};

// The values of one key, one per vertex of the mesh, in the channel's value array.
struct GSceneKeySpan {
  GSceneRange values;
};

struct GSceneSkeleton {
  GSceneRange reserved;
  GSceneRange bindings, bones /* the roots */, boneTracks;
};

struct GSceneBoneTrack {
  uint32_t boneKey = 0;
  GSceneRange scales, rotations, translations;
};

struct GSceneBone {
  uint32_t key = 0;
  uint32_t binding = 0;  // into the skeleton's bindings; beyond them the bone binds nothing
  D3DXVECTOR3 restScale, restTranslation;
  D3DXQUATERNION restRotation;
  GSceneRange children;
};

struct GSceneBind {
  uint32_t name = 0;
  GSceneRange influences;
  D3DXMATRIX offset;  // mesh space into the bone's space
};

struct GSceneInfluence {
  uint32_t vertex = 0;  // from the mesh's first vertex
  float weight = 0;
};

// Code kGSceneDeclarationFormat: the stream's declaration elements (ending in the end element)
// describe its vertices; otherwise a flexible vertex format code does.
constexpr uint32_t kGSceneDeclarationFormat = 0xFFFFFFFFu;

struct GSceneVertexStream {
  uint32_t format = 0;
  GSceneRange elements;
  uint32_t vertexCount = 0;
};

static_assert(sizeof(GSceneHeader) == 220);
static_assert(sizeof(GSceneMesh) == 88 && sizeof(GSceneTrack) == 48 && sizeof(GSceneNode) == 56);
static_assert(sizeof(GSceneMaterial) == 24 && sizeof(GSceneAddressModes) == 8 && sizeof(GSceneMotion) == 20);
static_assert(sizeof(GSceneFrameGrid) == 16 && sizeof(GSceneMorphSet) == 8 && sizeof(GSceneSkeleton) == 32);
static_assert(sizeof(GSceneKeySpan) == 8 && sizeof(GSceneMorphChannel) == 12 && sizeof(GSceneBoneTrack) == 28);
static_assert(sizeof(GSceneBone) == 56 && sizeof(GSceneBind) == 76 && sizeof(GSceneInfluence) == 8);
static_assert(sizeof(GSceneVertexStream) == 16 && sizeof(D3DVERTEXELEMENT9) == 8);
static_assert(sizeof(D3DXVECTOR2) == 8 && sizeof(D3DXVECTOR3) == 12 && sizeof(D3DXQUATERNION) == 16);
