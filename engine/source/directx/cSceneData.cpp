#include "source/directx/cSceneData.h"

#include <cstring>

#include "source/directx/cGSceneReader.h"

std::unique_ptr<cSceneData> cSceneData::Read(cStream& stream, std::string& failure) {
  std::unique_ptr<cSceneData> data(new cSceneData);
  cGSceneReader reader;
  if (!reader.Read(stream, data->mContent)) {
    failure = reader.Failure();
    return nullptr;
  }
  data->BuildVertexBuffers();
  data->BuildIndexBuffers();
  data->MapByName(data->mContent.meshes, &GSceneMesh::name, data->mMeshes);
  data->MapByName(data->mContent.tracks, &GSceneTrack::name, data->mTracks);
  data->MapByName(data->mContent.nodes, &GSceneNode::name, data->mNodes);
  return data;
}

cSceneData::~cSceneData() { mIndexBuffers.clear(); }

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
    if (uint16_t* target = buffer->Lock(0, count)) {
      std::memcpy(target, indices.data(), count * sizeof(uint16_t));
      buffer->Unlock();
    }
    mIndexBuffers.push_back(std::move(buffer));
    std::vector<uint16_t>().swap(indices);
  }
}

// The vertex buffers are not built yet: until the vertex buffer class exists the vertices stay
// in the content.
void cSceneData::BuildVertexBuffers() {}
