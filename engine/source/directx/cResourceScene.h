#pragma once
// The `gscene` kind: one graphics scene file (extension "gscene"), read into a cSceneData on
// the first reference. Meshes, nodes and tracks are addressed by the resource's name and the
// part's name joined by a dot ("house.door"); packing with ByteSwapOnWrite writes the file
// byte-swapped (ConvertGScene).

#include <memory>
#include <string>
#include <string_view>

#include "source/directx/cSceneData.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cResourceScene : public cResourceKind<cResourceScene> {
 public:
  static constexpr const char* kKind = "gscene";

  using cResourceKind::cResourceKind;
  ~cResourceScene() override;

  static std::unique_ptr<cResource> Create(const std::string& name, const cResourceDescriptor& descriptor);
  // The kind "gscene" and the extension "gscene", with the resource manager.
  static void RegisterKind();

  // Reads the file. Data that cannot be read, or a damaged file, is logged and leaves the scene
  // data as it was; the result is true either way, as reference counting expects of a load.
  bool Load() override;
  bool Unload() override;
  // The file's bytes as they are, or byte-swapped while ByteSwapOnWrite is set.
  void WriteData(cStream& output) override;
  const char* KindName() const override { return kKind; }

  // None until loaded, and none after a failed load.
  const cSceneData* GetSceneData() const { return mSceneData.get(); }

 private:
  std::unique_ptr<cSceneData> mSceneData;
};

// The registry of gscene resources by name, created on first use.
inline cResourceNameMap& GSceneResourceMap() { return cResourceScene::NameMap(); }

// The gscene resource of that name with one reference taken for the caller, or null when the
// name is empty or not registered.
inline cResourceScene* FindGSceneResource(const std::string& name) { return cResourceScene::FindResource(name); }

// The counted reference to a gscene resource that users hold.
class cGSceneRef : public cResourceRef<cResourceScene> {
 public:
  // Holds exactly one reference to the named resource afterwards, or is empty for a name that is
  // empty or not registered; the resource held before is released.
  void SetByName(const std::string& name);
};

// A part address split at its first "."; without a "." the whole text is the resource and the
// part is "dummy".
struct cGScenePartName {
  std::string_view resource;
  std::string_view part;
};
cGScenePartName SplitGScenePartName(std::string_view name);
