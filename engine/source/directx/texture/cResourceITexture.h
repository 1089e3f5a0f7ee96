#pragma once
// The common base of the texture kinds `texture`, `jimg_texture` and `alpha_texture`: one name
// map shared by all three (a name finds a texture whatever its file format), the texture object
// a loaded resource owns, and the reload of every referenced texture when the texture format
// setting changes.
//
// The texture object lives from a load to the next unload, and ReloadTextures replaces it.
// Whoever draws with a texture therefore keeps the resource (a cTextureResourceRef) and asks it
// for GetTexture each time it binds; a cDirectXTexture pointer kept across frames would dangle
// after a quality change.

#include <memory>
#include <string>

#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cDirectXTexture;

class cResourceITexture : public cResourceKind<cResourceITexture> {
 public:
  using cResourceKind::cResourceKind;
  ~cResourceITexture() override;

  // Deletes the texture object.
  bool Unload() override;
  // Size: the texture's memory size, 0 without a texture.
  void Describe(cResourceInfo& info) override;
  // Never registered under this name: each kind answers the name it is registered under, so
  // that a packed archive brings its textures back as the same kinds.
  const char* KindName() const override { return "itexture"; }

  // Null before the first load and after a load that made no texture object. Valid until the
  // next unload or reload.
  cDirectXTexture* GetTexture() const { return mTexture.get(); }

  // Every texture resource with references drops them all (the last unloads it) and takes as
  // many again (the first loads it with the current format setting). Main thread only.
  static void ReloadTextures();

 protected:
  // Keeps the texture a load made, deleting the one held before.
  void KeepTexture(std::unique_ptr<cDirectXTexture> texture);
  // A texture object that holds a device texture.
  bool HoldsDeviceTexture() const;

 private:
  std::unique_ptr<cDirectXTexture> mTexture;
};

using cTextureResourceRef = cResourceRef<cResourceITexture>;

// The texture resource of the name with one reference taken, or null.
inline cResourceITexture* FindTextureResource(const std::string& name) {
  return cResourceITexture::FindResource(name);
}
