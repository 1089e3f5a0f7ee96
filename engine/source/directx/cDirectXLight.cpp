/*
 * Keeps the enabled lights packed into slots 0 .. count - 1, with a table from slot to light so
 * that a freed slot can be refilled. Enable claims the slot at the current count, and SendToSlot
 * writes the record to that device light index and, with shaders, to the effect arrays. The count
 * and the three arrays are shared by all lights.
 */
#include "source/directx/cDirectXLight.h"

#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"

namespace {

constexpr D3DCOLORVALUE kWhite{1, 1, 1, 1};
constexpr float kDefaultRange = 1000;

int32_t gEnabledCount = 0;
cDirectXLight* gSlotLights[cDirectXLight::kMaxLights] = {};
D3DXVECTOR4 gLightPositions[cDirectXLight::kMaxLights] = {};
// Colour entries start white, so a slot never written while shaders were available reads white.
D3DXVECTOR4 gLightColors[cDirectXLight::kMaxLights] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};

}  // namespace

cDirectXLight::cDirectXLight() {
  mLight.Type = D3DLIGHT_POINT;
  mLight.Diffuse = mLight.Specular = mLight.Ambient = kWhite;
  mLight.Range = kDefaultRange;
  mLight.Attenuation0 = 1;
}

cDirectXLight::~cDirectXLight() { Disable(); }

int32_t cDirectXLight::GetEnabledCount() { return gEnabledCount; }
const D3DXVECTOR4* cDirectXLight::GetLightPositions() { return gLightPositions; }
const D3DXVECTOR4* cDirectXLight::GetLightColors() { return gLightColors; }

void cDirectXLight::SetFromMatrix(const D3DXMATRIX& world) {
  mLight.Position = {world._41, world._42, world._43};
  mLight.Direction = {world._31, world._32, world._33};
}

void cDirectXLight::SetType(int32_t type) {
  switch (type) {
    case 0: mLight.Type = D3DLIGHT_POINT; break;
    case 1: mLight.Type = D3DLIGHT_SPOT; break;
    default: mLight.Type = D3DLIGHT_DIRECTIONAL; break;
  }
}

void cDirectXLight::Enable() {
  if (mSlot < 0) {
    // A light refused here keeps slot -1 and sends nothing, so its later Disable returns at once.
    if (gEnabledCount >= kMaxLights) return;
    mSlot = gEnabledCount++;
    gSlotLights[mSlot] = this;
  }
  SendToSlot();
}

void cDirectXLight::SendToSlot() {
  if (ShadersAvailable) {
    gLightPositions[mSlot] = {mLight.Position.x, mLight.Position.y, mLight.Position.z, 1};
    gLightColors[mSlot] = {mLight.Diffuse.r, mLight.Diffuse.g, mLight.Diffuse.b, mLight.Diffuse.a};
  }
  cRenderDevice* device = GetDevice();
  // Without a device only the shader arrays take the record; the slot stays claimed.
  if (device == nullptr) return;
  device->SetLight(uint32_t(mSlot), mLight);
  device->LightEnable(uint32_t(mSlot), true);
}

// Two lights never share a slot: the light in the highest slot takes the freed one, and the
// highest device index goes dark.
void cDirectXLight::Disable() {
  if (mSlot < 0) return;
  // Example: lights A, B and C are in slots 0, 1 and 2. Disabling A moves C into slot 0 and
  // resends it, turns device index 2 off, and leaves a count of 2.
  const int32_t highest = gEnabledCount - 1;
  if (mSlot != highest) {
    cDirectXLight* moved = gSlotLights[highest];
    moved->mSlot = mSlot;
    gSlotLights[mSlot] = moved;
    moved->SendToSlot();
  }
  gSlotLights[highest] = nullptr;
  if (GetDevice() != nullptr) GetDevice()->LightEnable(uint32_t(highest), false);
  mSlot = -1;
  --gEnabledCount;
}
