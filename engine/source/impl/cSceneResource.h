#pragma once
// The `scene_resource` kind: a tree of object descriptions that windows, screens and locations
// instantiate with cGameObject::LoadFromNode. Scenes are authored as elements of resource lists
// (LoadFromXml) and packed in the binary form (Load, WriteData; SceneFileIo.h). The kind has no
// file extension of its own.

#include <memory>
#include <string>

#include "source/impl/cSceneFileData.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cSceneResource : public cResourceKind<cSceneResource> {
 public:
  static constexpr const char* kKind = "scene_resource";

  using cResourceKind::cResourceKind;
  ~cSceneResource() override;

  static std::unique_ptr<cResource> Create(const std::string& name, const cResourceDescriptor& descriptor);
  // The kind "scene_resource", with the resource manager.
  static void RegisterKind();

  // Reads the binary form. Bytes that cannot be read, or a damaged scene, are logged and leave
  // the data as it was; the result is true either way, as reference counting expects of a load.
  bool Load() override;
  // Drops the data only when the resource can load it again (it has a stream or a path).
  bool Unload() override;
  // The binary form of the data; without data, the stored bytes as they are.
  void WriteData(cStream& output) override;
  // Builds the data from the defining element, writes it in the binary form and reads it back,
  // replacing the previous data.
  void LoadFromXml(const cXmlNode& element) override;
  const char* KindName() const override { return kKind; }

  // None until loaded, and none after a failed load.
  const cSceneFileData* GetSceneData() const { return mSceneData.get(); }
  // The node applied to the object that instantiates the scene; empty without data.
  cSceneFileNode GetRoot() const { return mSceneData ? mSceneData->Root() : cSceneFileNode(); }

 private:
  std::unique_ptr<cSceneFileData> mSceneData;
};

// The registry of scene resources by name, created on first use.
inline cResourceNameMap& SceneResourceMap() { return cSceneResource::NameMap(); }

using cSceneResourceRef = cResourceRef<cSceneResource>;

// Point the reference at the scene resource of that name (empty when there is none), releasing
// the one held before.
inline void AssignSceneByCString(const char* name, cSceneResourceRef& reference) { reference.Assign(name); }
inline void AssignSceneByName(const std::string& name, cSceneResourceRef& reference) { reference.Assign(name); }
