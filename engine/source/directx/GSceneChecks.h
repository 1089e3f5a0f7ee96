#pragma once
// The rules a gscene file must keep before anything is built from it. Each check returns the
// first rule the content breaks, as a short text for the log, or "" when it keeps them all.

#include <cstdint>
#include <string>
#include <vector>

#include "source/directx/cGSceneContent.h"

// The vertex streams of block 2: element ranges inside the element table, declarations the
// renderer can draw (FLOAT2 and FLOAT3 elements on stream 0, a position, the end element last and
// nowhere else, every element inside the vertex), codes the renderer can draw. Fills in the
// vertex size of each stream as its vertex buffer derives it.
std::string CheckVertexStreams(const cGSceneContent& content, std::vector<uint32_t>& strides);

// Everything else, once the vertices and indices are read: names, the ranges of every record,
// the stream and list of each mesh, its index values and materials, and its animation data
// (morph spans, frame grids, skeletons with acyclic bone trees and influences on its vertices).
std::string CheckRecords(const cGSceneContent& content);
