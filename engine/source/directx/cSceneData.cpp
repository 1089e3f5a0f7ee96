/*
 * Turns a checked gscene file into scene data. The reader fills mContent, then each vertex stream
 * and index list is copied into its own buffer and its file copy is freed, and the meshes, tracks
 * and nodes are indexed by name. Building must follow a successful read, because the buffer sizes
 * and the name lookups rely on its checks.
 */
#include "source/directx/cSceneData.h"

#include <algorithm>
#include <cstring>

#include "source/directx/cGSceneReader.h"

std::unique_ptr<cSceneData> cSceneData::Read(cStream& stream, std::string& failure) {
  // The constructor is private, so make_unique cannot call it; new is used here instead.
  std::unique_ptr<cSceneData> data(new cSceneData);
  cGSceneReader reader;
  if (!reader.Read(stream, data->mContent)) {
    failure = reader.Failure();
    return nullptr;
  }
  data->BuildVertexBuffers();
  data->BuildIndexBuffers();
  // The maps hold pointers into mContent's record vectors, so those vectors must not be resized
  // after this point.
  data->MapByName(data->mContent.meshes, &GSceneMesh::name, data->mMeshes);
  data->MapByName(data->mContent.tracks, &GSceneTrack::name, data->mTracks);
  data->MapByName(data->mContent.nodes, &GSceneNode::name, data->mNodes);
  return data;
}

cSceneData::~cSceneData() {
  mVertexBuffers.clear();
  mIndexBuffers.clear();
}

// A later record of the same name replaces the earlier one.
template <class Record>
void cSceneData::MapByName(const std::vector<Record>& records, uint32_t Record::*name, cNameMap<Record>& map) {
  for (const Record& record : records) map[GetName(record.*name)] = {&record, this};
}

void cSceneData::BuildIndexBuffers() {
  for (std::vector<uint16_t>& indices : mContent.indices) {
    auto buffer = std::make_unique<cDirectXIndexBuffer>();
    const auto count = static_cast<uint32_t>(indices.size());
    buffer->SetCount(count);
    // When the lock fails, the buffer keeps its count but receives no indices.
    if (uint16_t* target = buffer->Lock(0, count)) {
      std::memcpy(target, indices.data(), count * sizeof(uint16_t));
      buffer->Unlock();
    }
    mIndexBuffers.push_back(std::move(buffer));
    // Swapping with an empty vector releases the memory, which clear would keep.
    std::vector<uint16_t>().swap(indices);
  }
}

// The buffer derives the same vertex size from the format as the checks did, so the stream's
// bytes fill it exactly.
void cSceneData::BuildVertexBuffers() {
  for (size_t i = 0; i < mContent.vertexStreams.size(); ++i) {
    const GSceneVertexStream& stream = mContent.vertexStreams[i];
    auto buffer = std::make_unique<cDirectXVertexBuffer>();
    if (stream.format == kGSceneDeclarationFormat) {
      buffer->SetFormat(cDirectXVertexBuffer::kDeclarationFormat, mContent.elements.data() + stream.elements.first,
                        stream.elements.Count());
    } else {
      buffer->SetFormat(static_cast<int32_t>(stream.format));
    }
    buffer->SetCount(stream.vertexCount);
    std::vector<uint8_t>& vertices = mContent.vertices[i];
    if (void* target = buffer->Lock(0, stream.vertexCount)) {
      // Copies the smaller of the file's bytes and the count times the stride; for example, 10
      // vertices of stride 32 copy 320 bytes.
      std::memcpy(target, vertices.data(), std::min<size_t>(vertices.size(), size_t{stream.vertexCount} * buffer->GetStride()));
      buffer->Unlock();
    }
    mVertexBuffers.push_back(std::move(buffer));
    std::vector<uint8_t>().swap(vertices);
  }
}
