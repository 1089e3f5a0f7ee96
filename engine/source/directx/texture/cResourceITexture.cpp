/*
 * Holds the texture object each kind's Load hands over, frees it on unload, reports its memory
 * size, and reloads every referenced texture by giving up and retaking all of its references.
 */
#include "source/directx/texture/cResourceITexture.h"

#include "source/directx/cDirectXTexture.h"

cResourceITexture::~cResourceITexture() = default;

bool cResourceITexture::Unload() {
  mTexture.reset();
  return true;
}

void cResourceITexture::Describe(cResourceInfo& info) {
  info.name = Name();
  info.size = mTexture != nullptr ? uint32_t(mTexture->MemorySize()) : 0;
}

void cResourceITexture::ReloadTextures() {
  ForEachResource([](cResourceITexture& resource) {
    // Read once before the loops: each Release lowers the count, and exactly that many references
    // must be taken back.
    const int references = resource.RefCount();
    if (references <= 0) return;
    for (int i = 0; i < references; ++i) resource.Release();
    for (int i = 0; i < references; ++i) resource.AddRef();
  });
}

void cResourceITexture::KeepTexture(std::unique_ptr<cDirectXTexture> texture) { mTexture = std::move(texture); }

bool cResourceITexture::HoldsDeviceTexture() const {
  return mTexture != nullptr && mTexture->GetTexture() != nullptr;
}
