/*
 * Builds a subset's texture layers from a material's texture names and address-mode pairs, and
 * reads or edits single layers. The layer list is held through a shared reference, so an edit made
 * through one subset reaches every subset copied from it. LayerAt creates a list when the subset
 * has none and grows it on demand, so the setters always find their layer.
 */
#include "source/directx/mesh/cMeshSubset.h"

#include <algorithm>

#include "source/directx/cSceneData.h"

cMeshSubset::cMeshSubset(const cSceneData& scene, const GSceneMaterial& material)
    : mLayers(new cMaterialLayers),
      mStartIndex(material.startIndex),
      mPrimitiveCount(material.primitiveCount) {
  const cGSceneContent& content = scene.Content();
  std::vector<cMaterialLayer>& layers = mLayers->GetLayers();
  for (uint32_t i = material.textureNames.first; i < material.textureNames.end; ++i) {
    const std::string name(scene.GetName(content.textureNames[i]));
    // Skipped names leave no gap, so layer indices count only the textures that were found.
    if (name.empty()) continue;
    cMaterialLayer layer;
    layer.resource.Assign(name);
    // A name that finds no resource adds no layer; cMeshInstance reports such names on its own.
    if (layer.resource) layers.push_back(std::move(layer));
  }
  // The pairs go to the layers that were made, in order, not to the names.
  const size_t paired = std::min<size_t>(layers.size(), material.addressModes.Count());
  // Example: three names with the second one unknown give two layers; with three pairs, pairs 0
  // and 1 go to those layers and pair 2 is unused.
  for (size_t i = 0; i < paired; ++i) {
    const GSceneAddressModes& modes = content.addressModes[material.addressModes.first + i];
    layers[i].addressU = modes.u;
    layers[i].addressV = modes.v;
  }
}

void cMeshSubset::Bind(cDirectXShaderEffect* effect) const {
  if (!mLayers) return;
  if (effect != nullptr) {
    mLayers->BindEffect(*effect);
  } else {
    mLayers->BindFixed();
  }
}

void cMeshSubset::BindFixed() const {
  if (mLayers) mLayers->BindFixed();
}

void cMeshSubset::SetTextureOffset(float u, float v) {
  if (mLayers) mLayers->SetOffset(u, v);
}

D3DXVECTOR2 cMeshSubset::GetTextureOffset() const {
  if (!mLayers || mLayers->GetLayers().empty()) return {0, 0};
  const cMaterialLayer& first = mLayers->GetLayers().front();
  return {first.offsetU, first.offsetV};
}

std::string cMeshSubset::GetTextureName(size_t layer) const {
  if (!mLayers || layer >= mLayers->GetLayers().size()) return {};
  const cTextureResourceRef& resource = mLayers->GetLayers()[layer].resource;
  return resource ? resource->Name() : std::string();
}

cDirectXTexture* cMeshSubset::GetLayerTexture(size_t layer) const {
  if (!mLayers || layer >= mLayers->GetLayers().size()) return nullptr;
  return mLayers->GetLayers()[layer].GetTexture();
}

cMaterialLayer& cMeshSubset::LayerAt(size_t layer) {
  // A subset built by the default constructor gets a list of its own here.
  if (!mLayers) mLayers.Reset(new cMaterialLayers);
  std::vector<cMaterialLayer>& layers = mLayers->GetLayers();
  // Example: asking for layer 2 on a one-layer list appends two default layers.
  if (layers.size() <= layer) layers.resize(layer + 1);
  return layers[layer];
}

void cMeshSubset::SetTexture(size_t layer, cDirectXTexture* texture) { LayerAt(layer).texture = texture; }

void cMeshSubset::SetTextureResource(size_t layer, cResourceITexture* resource) {
  cMaterialLayer& target = LayerAt(layer);
  target.resource = resource;
  // Clearing the texture object makes the layer draw with the new resource's texture rather than
  // one set earlier by SetTexture.
  target.texture = nullptr;
}
