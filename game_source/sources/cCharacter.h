#pragma once
// The `character` kind: a person or creature drawn by its own mesh, with a weight `prob` (default
// 1) for the character set it may join through its property `set`. A character whose texture is
// larger than the device's largest texture width shows the texture of the same name with "_low"
// appended instead.

#include <cstdint>
#include <string>

#include "source/directx/texture/cResourceITexture.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cCharacter : public cGameObject {
 public:
  static constexpr const char* kKeyword = "character";
  static constexpr const char* kLowSuffix = "_low";

  cCharacter(const std::string& name, cGameObject* parent);
  ~cCharacter() override;

  // Takes the "_low" texture when the first material's texture is wider or taller than the
  // largest texture width the device reports; nothing for a mesh without a textured material.
  void OnLoaded() override;
  const char* TypeName() const override { return kKeyword; }

  int32_t GetProb() const { return mProb; }
  const std::string& GetSetName() const { return mSetName; }
  // Empty unless the "_low" texture was taken.
  const cTextureResourceRef& GetLowTexture() const { return mLowTexture; }

 private:
  // Joins the set of that name in the location that is the parent (see cCharacterSet::Join).
  void SetSetProperty(const std::string* name);
  void GetSetProperty(std::string* name) { *name = mSetName; }

  cMeshModel mMeshModel{false};
  cTextureResourceRef mLowTexture;
  int32_t mProb = 1;
  std::string mSetName;
};

// Adds the kind "character" to the scene's object-kind registry.
void RegisterCharacterKind();
