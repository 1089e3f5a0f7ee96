/*
 * Checks a parsed gscene before it is used. Every check returns an empty string when it passes, or
 * the text of the first fault, and RETURN_IF_BROKEN hands that first fault straight back.
 * CheckVertexStreams checks each stream's format and fills in its stride. CheckRecords checks
 * names, then the range fields of every record, then each mesh's geometry and animation, the frame
 * grids and the bone trees. Later checks index arrays through ranges and indices the earlier ones
 * have bounded, so their order must stay.
 */
#include "source/directx/GSceneChecks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/render/cVertexDeclaration.h"

// Sections: formatting; vertex streams; names; ranges of every record; meshes; animation data.

namespace {

// ---- Formatting ----------------------------------------------------------------------------

std::string Broken(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A message longer than the 200-byte buffer is cut short by vsnprintf.
std::string Broken(const char* format, ...) {
  char text[200];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

// Runs the checks in order and keeps the first failure.
#define RETURN_IF_BROKEN(check)                  \
  do {                                           \
    if (std::string failure = (check); !failure.empty()) return failure; \
  } while (false)

std::string CheckRange(const GSceneRange& range, size_t targetCount, const char* record, size_t index,
                       const char* field) {
  // Ranges are half-open and may be empty, even at the array's end: first 3, end 5 passes over 5
  // elements, while end 6 gives "mesh 2: materials 3..6 outside 5" for mesh 2.
  if (range.first <= range.end && range.end <= targetCount) return {};
  return Broken("%s %zu: %s %u..%u outside %zu", record, index, field, range.first, range.end, targetCount);
}

// ---- Vertex streams ------------------------------------------------------------------------

bool IsEndElement(const D3DVERTEXELEMENT9& element) {
  // The end element has stream 0xFF and type UNUSED, as D3DDECL_END writes it.
  return element.Stream == 0xFF && element.Type == D3DDECLTYPE_UNUSED;
}

std::string DeclarationStride(const cGSceneContent& content, size_t index, uint32_t& stride) {
  const GSceneVertexStream& stream = content.vertexStreams[index];
  const uint32_t count = stream.elements.Count();
  // Fewer than two elements leave no real element before the end element.
  if (count < 2) return Broken("vertex stream %zu: declaration without elements", index);
  // The caller has already checked the range against the element array, so end - 1 lies inside it.
  if (!IsEndElement(content.elements[stream.elements.end - 1])) {
    return Broken("vertex stream %zu: declaration does not end in the end element", index);
  }
  const D3DVERTEXELEMENT9* elements = content.elements.data() + stream.elements.first;
  stride = 0;
  // The stride is summed from the types, 8 bytes for FLOAT2 and 12 for FLOAT3: FLOAT3, FLOAT3,
  // FLOAT2 gives 32.
  for (uint32_t i = 0; i + 1 < count; ++i) {
    if (elements[i].Type != D3DDECLTYPE_FLOAT2 && elements[i].Type != D3DDECLTYPE_FLOAT3) {
      return Broken("vertex stream %zu: element %u of type %u (only FLOAT2 and FLOAT3 are read)", index, i,
                    elements[i].Type);
    }
    stride += elements[i].Type == D3DDECLTYPE_FLOAT2 ? 8 : 12;
  }
  // FromElements is handed the first element, and the list ends at the end element checked above.
  const std::shared_ptr<cVertexDeclaration> declaration = cVertexDeclaration::FromElements(elements);
  if (declaration == nullptr) return Broken("vertex stream %zu: a declaration the renderer cannot draw", index);
  // An extent above the summed stride fails.
  if (declaration->Extent() > stride) {
    return Broken("vertex stream %zu: elements reach byte %u of a %u-byte vertex", index, declaration->Extent(), stride);
  }
  return {};
}

}  // namespace

std::string CheckVertexStreams(const cGSceneContent& content, std::vector<uint32_t>& strides) {
  // Every stride starts at 0; after a failure, the strides from the failing stream on are not all
  // set.
  strides.assign(content.vertexStreams.size(), 0);
  for (size_t i = 0; i < content.vertexStreams.size(); ++i) {
    const GSceneVertexStream& stream = content.vertexStreams[i];
    RETURN_IF_BROKEN(CheckRange(stream.elements, content.elements.size(), "vertex stream", i, "elements"));
    // kGSceneDeclarationFormat marks a stream described by its declaration elements; any other
    // value is read as FVF bits, whose vertex size D3DX gives.
    if (stream.format == kGSceneDeclarationFormat) {
      RETURN_IF_BROKEN(DeclarationStride(content, i, strides[i]));
    } else if (cVertexDeclaration::FromFvf(stream.format) == nullptr) {
      return Broken("vertex stream %zu: vertex format 0x%X the renderer cannot draw", i, stream.format);
    } else {
      strides[i] = D3DXGetFVFVertexSize(stream.format);
    }
  }
  return {};
}

namespace {

// ---- Names ---------------------------------------------------------------------------------

std::string CheckStrings(const cGSceneContent& content) {
  // A name must end before the pool does: it may start at most at the pool's last zero byte.
  const auto lastZero = std::find(content.pool.rbegin(), content.pool.rend(), '\0');
  // limit is one past the last zero byte. For the pool a b 0 c d, the last zero is at 2, so
  // offsets 0 to 2 pass and 3 fails; a pool with no zero passes no offset.
  const size_t limit = lastZero == content.pool.rend() ? 0 : content.pool.rend() - lastZero;
  for (size_t i = 0; i < content.stringOffsets.size(); ++i) {
    if (content.stringOffsets[i] >= limit) {
      return Broken("name %zu: offset %u has no zero byte after it in the %zu-byte pool", i, content.stringOffsets[i],
                    content.pool.size());
    }
  }
  return {};
}

template <class Record>
std::string CheckNames(const std::vector<Record>& records, uint32_t Record::*name, const cGSceneContent& content,
                       const char* what) {
  for (size_t i = 0; i < records.size(); ++i) {
    // A record's name is an index into stringOffsets, not a byte offset into the pool.
    if (records[i].*name >= content.stringOffsets.size()) {
      return Broken("%s %zu: name %u of %zu", what, i, records[i].*name, content.stringOffsets.size());
    }
  }
  return {};
}

std::string CheckAllNames(const cGSceneContent& c) {
  RETURN_IF_BROKEN(CheckStrings(c));
  // Texture names are plain indices rather than records, so they have their own loop.
  for (size_t i = 0; i < c.textureNames.size(); ++i) {
    if (c.textureNames[i] >= c.stringOffsets.size()) {
      return Broken("texture name %zu: name %u of %zu", i, c.textureNames[i], c.stringOffsets.size());
    }
  }
  RETURN_IF_BROKEN(CheckNames(c.meshes, &GSceneMesh::name, c, "mesh"));
  RETURN_IF_BROKEN(CheckNames(c.tracks, &GSceneTrack::name, c, "track"));
  RETURN_IF_BROKEN(CheckNames(c.nodes, &GSceneNode::name, c, "node"));
  RETURN_IF_BROKEN(CheckNames(c.motions, &GSceneMotion::name, c, "motion"));
  return CheckNames(c.binds, &GSceneBind::name, c, "binding");
}

// ---- Ranges of every record ----------------------------------------------------------------

// One range field of a record kind and the count of the array it selects from.
template <class Record>
struct cRangeField {
  GSceneRange Record::*range;
  const char* name;
  size_t targetCount;
};

// Faults are found record by record, and within a record in the order the fields are listed.
template <class Record>
std::string CheckRanges(const std::vector<Record>& records, const char* what,
                        std::initializer_list<cRangeField<Record>> fields) {
  for (size_t i = 0; i < records.size(); ++i) {
    for (const cRangeField<Record>& field : fields) {
      RETURN_IF_BROKEN(CheckRange(records[i].*field.range, field.targetCount, what, i, field.name));
    }
  }
  return {};
}

// Each range field is checked against the array it selects from. A mesh's vertex and index ranges
// are not checked here: their arrays depend on the mesh's stream and list, which CheckMeshGeometry
// checks first.
std::string CheckAllRanges(const cGSceneContent& c) {
  using M = GSceneMesh;
  RETURN_IF_BROKEN(CheckRanges<M>(c.meshes, "mesh", {{&M::materials, "materials", c.materials.size()},
                                                     {&M::motions, "motions", c.motions.size()},
                                                     {&M::keyTimes, "key times", c.keyTimes.size()}}));
  using T = GSceneTrack;
  RETURN_IF_BROKEN(CheckRanges<T>(c.tracks, "track", {{&T::keyTimes, "key times", c.keyTimes.size()},
                                                      {&T::translations, "translations", c.values3.size()},
                                                      {&T::rotations, "rotations", c.values4.size()},
                                                      {&T::scales, "scales", c.values3.size()},
                                                      {&T::colours, "colours", c.values4.size()}}));
  RETURN_IF_BROKEN(CheckRanges<GSceneNode>(c.nodes, "node", {{&GSceneNode::points, "points", c.values3.size()}}));
  using Mat = GSceneMaterial;
  RETURN_IF_BROKEN(CheckRanges<Mat>(c.materials, "material",
                                    {{&Mat::addressModes, "address modes", c.addressModes.size()},
                                     {&Mat::textureNames, "texture names", c.textureNames.size()}}));
  RETURN_IF_BROKEN(CheckRanges<GSceneMorphSet>(
      c.morphSets, "morph set", {{&GSceneMorphSet::channels, "channels", c.morphChannels.size()}}));
  RETURN_IF_BROKEN(CheckRanges<GSceneMorphChannel>(
      c.morphChannels, "morph channel", {{&GSceneMorphChannel::keySpans, "key spans", c.keySpans.size()}}));
  using S = GSceneSkeleton;
  RETURN_IF_BROKEN(CheckRanges<S>(c.skeletons, "skeleton", {{&S::bindings, "bindings", c.binds.size()},
                                                           {&S::bones, "bones", c.bones.size()},
                                                           {&S::boneTracks, "bone tracks", c.boneTracks.size()}}));
  using B = GSceneBoneTrack;
  RETURN_IF_BROKEN(CheckRanges<B>(c.boneTracks, "bone track", {{&B::scales, "scales", c.values3.size()},
                                                              {&B::rotations, "rotations", c.values4.size()},
                                                              {&B::translations, "translations", c.values3.size()}}));
  // Bone children select from the bones array itself; whether they form trees is left to
  // CheckBoneTrees.
  RETURN_IF_BROKEN(CheckRanges<GSceneBone>(c.bones, "bone", {{&GSceneBone::children, "children", c.bones.size()}}));
  return CheckRanges<GSceneBind>(c.binds, "binding",
                                 {{&GSceneBind::influences, "influences", c.influences.size()}});
}

// ---- Meshes --------------------------------------------------------------------------------

std::string CheckMeshGeometry(const cGSceneContent& c, size_t index) {
  const GSceneMesh& mesh = c.meshes[index];
  // The stream and list indices are checked before the vertex and index ranges that depend on
  // them.
  if (mesh.vertexStream >= c.vertexStreams.size()) {
    return Broken("mesh %zu: vertex stream %u of %zu", index, mesh.vertexStream, c.vertexStreams.size());
  }
  RETURN_IF_BROKEN(CheckRange(mesh.vertices, c.vertexStreams[mesh.vertexStream].vertexCount, "mesh", index, "vertices"));
  if (mesh.indexList >= c.indexListLengths.size()) {
    return Broken("mesh %zu: index list %u of %zu", index, mesh.indexList, c.indexListLengths.size());
  }
  RETURN_IF_BROKEN(CheckRange(mesh.indices, c.indexListLengths[mesh.indexList], "mesh", index, "indices"));
  const std::vector<uint16_t>& list = c.indices[mesh.indexList];
  // Each index value is bounded by the number of vertices in the mesh's range, not by the stream's
  // vertex count.
  for (uint32_t i = mesh.indices.first; i < mesh.indices.end; ++i) {
    if (list[i] >= mesh.vertices.Count()) {
      return Broken("mesh %zu: index %u is %u of %u vertices", index, i, list[i], mesh.vertices.Count());
    }
  }
  // The materials range was bounded in CheckAllRanges, so every m indexes c.materials.
  for (uint32_t m = mesh.materials.first; m < mesh.materials.end; ++m) {
    const GSceneMaterial& material = c.materials[m];
    // Each primitive takes three indices, summed in 64 bits so a large count cannot wrap: start 6
    // with 4 primitives covers 6..18, which passes inside a mesh range of 0..18.
    const uint64_t end = uint64_t{material.startIndex} + 3 * uint64_t{material.primitiveCount};
    if (material.startIndex < mesh.indices.first || end > mesh.indices.end) {
      return Broken("mesh %zu: material %u covers indices %u..%llu outside %u..%u", index, m, material.startIndex,
                    static_cast<unsigned long long>(end), mesh.indices.first, mesh.indices.end);
    }
  }
  return {};
}

// ---- Animation data ------------------------------------------------------------------------

// The array a morph channel's key spans select values from; 0 for a channel that is not blended.
size_t MorphValueCount(const cGSceneContent& c, uint32_t component) {
  // Positions and normals are 3-component values, and texture coordinates are 2-component ones.
  if (component == kGScenePositionChannel || component == kGSceneNormalChannel) return c.values3.size();
  if (component >= kGSceneFirstTexCoordChannel && component <= kGSceneLastTexCoordChannel) return c.values2.size();
  return 0;
}

std::string CheckMorph(const cGSceneContent& c, size_t index) {
  const GSceneMesh& mesh = c.meshes[index];
  // For a morph mesh, animationIndex selects a morph set.
  if (mesh.animationIndex >= c.morphSets.size()) {
    return Broken("mesh %zu: morph set %u of %zu", index, mesh.animationIndex, c.morphSets.size());
  }
  const GSceneRange channels = c.morphSets[mesh.animationIndex].channels;
  for (uint32_t ch = channels.first; ch < channels.end; ++ch) {
    const GSceneMorphChannel& channel = c.morphChannels[ch];
    // Each channel needs at least one key span per key time; this is checked for every channel,
    // before unblended ones are skipped.
    if (channel.keySpans.Count() < mesh.keyTimes.Count()) {
      return Broken("mesh %zu: morph channel %u has %u key spans for %u key times", index, ch,
                    channel.keySpans.Count(), mesh.keyTimes.Count());
    }
    const size_t valueCount = MorphValueCount(c, channel.component);
    if (valueCount == 0) continue;
    for (uint32_t s = channel.keySpans.first; s < channel.keySpans.end; ++s) {
      const GSceneRange values = c.keySpans[s].values;
      RETURN_IF_BROKEN(CheckRange(values, valueCount, "key span", s, "values"));
      // Example: a mesh of 4 vertices and 3 key times needs at least 3 spans in each channel, and
      // every span of a blended channel must hold exactly 4 values.
      if (values.Count() != mesh.vertices.Count()) {
        return Broken("mesh %zu: key span %u holds %u values for %u vertices", index, s, values.Count(),
                      mesh.vertices.Count());
      }
    }
  }
  return {};
}

std::string CheckSkinned(const cGSceneContent& c, size_t index) {
  const GSceneMesh& mesh = c.meshes[index];
  // For a skinned mesh, animationIndex selects a skeleton, and every influence of each of its
  // bindings must name a vertex below the mesh's vertex count.
  if (mesh.animationIndex >= c.skeletons.size()) {
    return Broken("mesh %zu: skeleton %u of %zu", index, mesh.animationIndex, c.skeletons.size());
  }
  const GSceneRange bindings = c.skeletons[mesh.animationIndex].bindings;
  for (uint32_t b = bindings.first; b < bindings.end; ++b) {
    const GSceneRange influences = c.binds[b].influences;
    for (uint32_t i = influences.first; i < influences.end; ++i) {
      if (c.influences[i].vertex >= mesh.vertices.Count()) {
        return Broken("mesh %zu: influence %u on vertex %u of %u", index, i, c.influences[i].vertex,
                      mesh.vertices.Count());
      }
    }
  }
  return {};
}

std::string CheckMeshAnimation(const cGSceneContent& c, size_t index) {
  const GSceneMesh& mesh = c.meshes[index];
  // Animation types other than these three pass unchecked; a frame mesh only needs its grid index
  // in range.
  switch (mesh.animationType) {
    case kGSceneMorph: return CheckMorph(c, index);
    case kGSceneFrames:
      if (mesh.animationIndex < c.frameGrids.size()) return {};
      return Broken("mesh %zu: frame grid %u of %zu", index, mesh.animationIndex, c.frameGrids.size());
    case kGSceneSkinned: return CheckSkinned(c, index);
    default: return {};
  }
}

std::string CheckFrameGrids(const cGSceneContent& c) {
  for (size_t i = 0; i < c.frameGrids.size(); ++i) {
    // Every frame grid needs at least one column.
    if (c.frameGrids[i].columns == 0) return Broken("frame grid %zu: no columns", i);
  }
  return {};
}

// Walks each skeleton's bone tree from its roots; a bone reached twice means a cycle or a shared
// child, which would make the tree endless or pose a bone twice.
std::string CheckBoneTrees(const cGSceneContent& c) {
  // reached is cleared for each skeleton, so skeletons may share bones; only a repeat within one
  // skeleton's walk fails.
  std::vector<uint8_t> reached(c.bones.size());
  std::vector<uint32_t> pending;
  for (size_t s = 0; s < c.skeletons.size(); ++s) {
    std::fill(reached.begin(), reached.end(), 0);
    pending.clear();
    // Each bone enters the walk once at most, so the walk stays linear in the bone count.
    auto reach = [&](GSceneRange bones) {
      for (uint32_t bone = bones.first; bone < bones.end; ++bone) {
        // Example: if bone 2 has children 3..4 (bone 3 only) and bone 3 has children 2..3, the
        // walk from bone 2 reaches bone 2 again and the skeleton fails.
        if (reached[bone]) return false;
        reached[bone] = 1;
        pending.push_back(bone);
      }
      return true;
    };
    bool tree = reach(c.skeletons[s].bones);
    while (tree && !pending.empty()) {
      // pending is a stack, so the walk goes depth first; every index in it lies inside the bones
      // array, as CheckAllRanges bounded the skeleton and children ranges.
      const uint32_t bone = pending.back();
      pending.pop_back();
      tree = reach(c.bones[bone].children);
    }
    if (!tree) return Broken("skeleton %zu: a bone is reached twice in its bone tree", s);
  }
  return {};
}

}  // namespace

std::string CheckRecords(const cGSceneContent& content) {
  // Names and ranges come first, as the mesh checks below index through the ranges they bound.
  RETURN_IF_BROKEN(CheckAllNames(content));
  RETURN_IF_BROKEN(CheckAllRanges(content));
  // Each mesh's geometry is checked before its animation, and the first failing mesh ends the
  // check.
  for (size_t i = 0; i < content.meshes.size(); ++i) {
    RETURN_IF_BROKEN(CheckMeshGeometry(content, i));
    RETURN_IF_BROKEN(CheckMeshAnimation(content, i));
  }
  RETURN_IF_BROKEN(CheckFrameGrids(content));
  return CheckBoneTrees(content);
}
