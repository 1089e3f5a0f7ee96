#pragma once
// Everything a gscene file holds, as plain records: the header, the 23 arrays of block 1, the
// records of block 2, and the vertex bytes and indices of every stream and list. cGSceneReader
// fills it only from a file that passed every check, so every name, range and index in it
// lies inside its target.

#include <cstdint>
#include <string_view>
#include <vector>

#include "source/directx/GSceneFormat.h"

struct cGSceneContent {
  GSceneHeader header;

  // Block 1.
  std::vector<char> pool;
  std::vector<uint32_t> stringOffsets;
  std::vector<uint32_t> textureNames;
  std::vector<GSceneMesh> meshes;
  std::vector<GSceneTrack> tracks;
  std::vector<GSceneNode> nodes;
  std::vector<uint16_t> shorts;
  std::vector<float> keyTimes;
  std::vector<GSceneMaterial> materials;
  std::vector<GSceneAddressModes> addressModes;
  std::vector<D3DXVECTOR2> values2;
  std::vector<D3DXVECTOR3> values3;
  std::vector<D3DXQUATERNION> values4;
  std::vector<GSceneMotion> motions;
  std::vector<GSceneFrameGrid> frameGrids;
  std::vector<GSceneMorphSet> morphSets;
  std::vector<GSceneSkeleton> skeletons;
  std::vector<GSceneKeySpan> keySpans;
  std::vector<GSceneMorphChannel> morphChannels;
  std::vector<GSceneBoneTrack> boneTracks;
  std::vector<GSceneBone> bones;
  std::vector<GSceneBind> binds;
  std::vector<GSceneInfluence> influences;

  // Block 2.
  std::vector<GSceneVertexStream> vertexStreams;
  std::vector<uint32_t> indexListLengths;
  std::vector<D3DVERTEXELEMENT9> elements;
  // Per stream: its vertex size as its vertex buffer derives it, and its vertices.
  std::vector<uint32_t> strides;
  std::vector<std::vector<uint8_t>> vertices;
  // Per index list: its indices.
  std::vector<std::vector<uint16_t>> indices;

  // Where block 2 and each stream's vertices and each list's indices start in the file.
  uint32_t block2Base = 0;
  std::vector<uint32_t> vertexPositions;
  std::vector<uint32_t> indexPositions;

  // Name i; empty for an index outside the string offsets.
  std::string_view Name(uint32_t index) const {
    if (index >= stringOffsets.size()) return {};
    return std::string_view(pool.data() + stringOffsets[index]);
  }
};
