#pragma once
// The content of one gscene file, owned by its gscene resource: the records of the file, used in
// place, the meshes, tracks and nodes by name, and one buffer per vertex stream and index list.
// It is made only from a file that passed every check (cGSceneReader), so every name, range and
// index in its records lies inside its target.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "source/directx/cDirectXIndexBuffer.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/cGSceneContent.h"

class cSceneData;
class cStream;

// A mesh, track or node record with the scene data that holds it. The file's owner word (32
// bits) cannot hold the link, so the link is kept here beside the record.
template <class Record>
struct cSceneRecord {
  const Record* record = nullptr;
  const cSceneData* owner = nullptr;

  explicit operator bool() const { return record != nullptr; }
  const Record* operator->() const { return record; }
};

class cSceneData {
 public:
  // Reads a whole file from the start of the stream. Null when the file is damaged; the failure
  // then names the first check it failed.
  static std::unique_ptr<cSceneData> Read(cStream& stream, std::string& failure);
  // The buffers go first, then the maps and the records.
  ~cSceneData();
  cSceneData(const cSceneData&) = delete;
  cSceneData& operator=(const cSceneData&) = delete;

  // Exact, case-sensitive comparison of the whole name; when two records share a name the later
  // one in the file is found. Empty when there is none.
  cSceneRecord<GSceneMesh> FindMesh(std::string_view name) const { return Find(mMeshes, name); }
  cSceneRecord<GSceneTrack> FindTrack(std::string_view name) const { return Find(mTracks, name); }
  cSceneRecord<GSceneNode> FindNode(std::string_view name) const { return Find(mNodes, name); }

  // Name i of the file; empty for an index the file does not have.
  std::string_view GetName(uint32_t index) const { return mContent.Name(index); }

  // The records of the file. The vertices and indices live in the buffers, not here.
  const cGSceneContent& Content() const { return mContent; }

  // One per vertex stream, in file order, holding the stream's vertices.
  size_t VertexBufferCount() const { return mVertexBuffers.size(); }
  cDirectXVertexBuffer& GetVertexBuffer(uint32_t stream) const { return *mVertexBuffers.at(stream); }
  // One per index list, in file order.
  size_t IndexBufferCount() const { return mIndexBuffers.size(); }
  cDirectXIndexBuffer& GetIndexBuffer(uint32_t list) const { return *mIndexBuffers.at(list); }

 private:
  template <class Record>
  using cNameMap = std::map<std::string_view, cSceneRecord<Record>, std::less<>>;

  cSceneData() = default;

  template <class Record>
  cSceneRecord<Record> Find(const cNameMap<Record>& map, std::string_view name) const {
    const auto entry = map.find(name);
    return entry == map.end() ? cSceneRecord<Record>{} : entry->second;
  }
  template <class Record>
  void MapByName(const std::vector<Record>& records, uint32_t Record::*name, cNameMap<Record>& map);

  void BuildIndexBuffers();
  void BuildVertexBuffers();

  cGSceneContent mContent;
  // Keys view the character pool.
  cNameMap<GSceneMesh> mMeshes;
  cNameMap<GSceneTrack> mTracks;
  cNameMap<GSceneNode> mNodes;
  std::vector<std::unique_ptr<cDirectXVertexBuffer>> mVertexBuffers;
  std::vector<std::unique_ptr<cDirectXIndexBuffer>> mIndexBuffers;
};
