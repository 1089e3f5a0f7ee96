#pragma once
// A light record with a slot among the device's first four light indices. Enabling a light sets
// it on the device for fixed-function lighting and, while shaders are available, copies its
// position and colour into the light arrays the effects read; the enabled lights always occupy
// slots 0 .. count - 1, which is what the effects expect. Main thread only.

#include <cstdint>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "source/directx/cDeviceObject.h"

class cDirectXLight : public cDeviceObject {
 public:
  static constexpr int32_t kMaxLights = 4;

  // A white point light of range 1000 with constant attenuation 1.
  cDirectXLight();
  ~cDirectXLight() override;

  void SetDiffuse(const D3DCOLORVALUE& colour) { mLight.Diffuse = colour; }
  // Stored and sent with the record; no lighting path draws it.
  void SetSpecular(const D3DCOLORVALUE& colour) { mLight.Specular = colour; }
  void SetAmbient(const D3DCOLORVALUE& colour) { mLight.Ambient = colour; }
  // Position from the translation row, direction from the z-axis row.
  void SetFromMatrix(const D3DXMATRIX& world);
  // 0 point, 1 spot, anything else directional.
  void SetType(int32_t type);

  // Takes the next slot (none when four lights are on: the light stays dark) and sends the record;
  // an enabled light sends it again to its slot.
  void Enable();
  // Frees the slot; the light in the highest slot moves into it, so the slots stay compact.
  void Disable();

  int32_t GetSlot() const { return mSlot; }
  const D3DLIGHT9& GetLight() const { return mLight; }

  // The lights enabled now.
  static int32_t GetEnabledCount();
  // Four entries each; entry i belongs to the light in slot i: its position (x, y, z, 1) and its
  // diffuse colour, written while shaders are available.
  static const D3DXVECTOR4* GetLightPositions();
  static const D3DXVECTOR4* GetLightColors();

 private:
  void SendToSlot();

  int32_t mSlot = -1;
  D3DLIGHT9 mLight;
};
