/*
 * A scene object with its own mesh model. It installs the properties "prob" and "set" and joins a
 * character set by name. After loading, it swaps its first texture for the low variant when that
 * texture exceeds the device's texture size. RegisterCharacterKind adds its creator to the scene
 * factory under its keyword.
 */
#include "sources/cCharacter.h"

#include "source/core/cAccessorProperty.h"
#include "source/core/cLog.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMesh.h"
#include "source/impl/cGameScene.h"
#include "sources/cCharacterSet.h"

namespace {

const char* const kSourceFile = "sources\\cCharacter";

bool IsWiderThanDevice(const cDirectXTexture& texture) {
  const uint32_t largest = GetGraphics()->GetCaps().MaxTextureWidth;
  const D3DSURFACE_DESC& size = texture.GetLevelDesc();
  // Both width and height are compared with MaxTextureWidth.
  return size.Width > largest || size.Height > largest;
}

}  // namespace

cCharacter::cCharacter(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  // The object points at its own member model, which is why the destructor clears the model
  // pointer.
  SetModel(&mMeshModel);
  mMeshModel.Attach(this);
  cPropertyMap& properties = Properties();
  properties.Install("prob", cPropertyRef(new cIntProperty(&mProb)));
  properties.Install("set", MakeAccessorProperty<cCharacter, std::string>(this, &cCharacter::SetSetProperty,
                                                                          &cCharacter::GetSetProperty));
}

cCharacter::~cCharacter() { SetModel(nullptr); }

void cCharacter::OnLoaded() {
  cMesh* mesh = mMeshModel.GetMesh();
  // Only the first subset's first texture layer is considered.
  if (mesh == nullptr || mesh->GetSubsets().empty()) return;
  cMeshSubset& subset = mesh->GetSubsets().front();
  const cDirectXTexture* texture = subset.GetLayerTexture(0);
  const std::string textureName = subset.GetTextureName(0);
  if (texture == nullptr || textureName.empty() || !IsWiderThanDevice(*texture)) return;
  // The low texture is held in a member while the subset uses it.
  mLowTexture.Assign(textureName + kLowSuffix);
  if (!mLowTexture) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "Character '%s' has no texture %s%s: it keeps %s",
          GetName().c_str(), textureName.c_str(), kLowSuffix, textureName.c_str());
    return;
  }
  // When the low texture is missing, the original stays in place after the error line.
  subset.SetTextureResource(0, mLowTexture.Get());
}

void cCharacter::SetSetProperty(const std::string* name) {
  // The name is stored before joining the set, so the property keeps it.
  mSetName = *name;
  cCharacterSet::Join(*name, *this);
}

void RegisterCharacterKind() {
  GetGameScene()->GetFactory().RegisterKind(cCharacter::kKeyword, &CreateKind<cCharacter>);
}
