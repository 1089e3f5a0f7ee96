/*
 * Tests cDirectXLight. It first checks the light record's defaults, type codes and matrix rows. It
 * then checks how enabled lights share four device slots: disabling a light moves the highest-slot
 * light into the freed slot. Colour and position arrays are written only while ShadersAvailable is
 * set. The pixel tests draw a lit grid covering the target and compare read-back pixels with the
 * lighting expected from attenuation, range and ambient.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXLight.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

using DirectXLightGlTest = cGraphicsGlTest;

// A light told apart from the others by its diffuse red.
std::unique_ptr<cDirectXLight> MakeLight(float red) {
  // red is used both as the diffuse red and as the x translation, so a light's position x equals
  // its red.
  auto light = std::make_unique<cDirectXLight>();
  light->SetDiffuse({red, 1, 1, 1});
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, red, 0, 0);
  light->SetFromMatrix(world);
  return light;
}

TEST_F(DirectXLightGlTest, NewLightIsAWhitePointLightOfRange1000WithConstantAttenuation) {
  const cDirectXLight light;
  const D3DLIGHT9& record = light.GetLight();
  EXPECT_EQ(light.GetSlot(), -1);
  EXPECT_EQ(record.Type, D3DLIGHT_POINT);
  for (const D3DCOLORVALUE& colour : {record.Diffuse, record.Specular, record.Ambient}) {
    // White: each component is 1, so the four sum to 4.
    EXPECT_EQ(colour.r + colour.g + colour.b + colour.a, 4);
  }
  EXPECT_EQ(record.Range, 1000);
  EXPECT_EQ(record.Attenuation0, 1);
  EXPECT_EQ(record.Attenuation1 + record.Attenuation2 + record.Falloff + record.Theta + record.Phi, 0);
}

TEST_F(DirectXLightGlTest, TypeCodesAndMatrixRowsFillTheRecord) {
  cDirectXLight light;
  const std::pair<int32_t, D3DLIGHTTYPE> types[] = {
      {0, D3DLIGHT_POINT}, {1, D3DLIGHT_SPOT}, {2, D3DLIGHT_DIRECTIONAL}, {-1, D3DLIGHT_DIRECTIONAL}};
  for (const auto& [code, type] : types) {
    light.SetType(code);
    EXPECT_EQ(light.GetLight().Type, type) << code;
  }
  D3DXMATRIX world;
  // The third row sets the direction and the fourth the position.
  world._31 = 0.1f, world._32 = 0.2f, world._33 = 0.3f;
  world._41 = 4, world._42 = 5, world._43 = 6;
  light.SetFromMatrix(world);
  EXPECT_EQ(light.GetLight().Direction.y, 0.2f);
  EXPECT_EQ(light.GetLight().Position.z, 6);
}

TEST_F(DirectXLightGlTest, FifthLightStaysDark) {
  CreateDevice(64, 48);
  std::vector<std::unique_ptr<cDirectXLight>> lights;
  // Five lights are enabled but only four device slots exist; the fifth gets slot -1.
  for (int i = 0; i < 5; ++i) {
    lights.push_back(MakeLight(float(i)));
    lights.back()->Enable();
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lights[i]->GetSlot(), i);
  EXPECT_EQ(lights[4]->GetSlot(), -1);
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), 4);
  const cDeviceState& state = Device().State();
  for (uint32_t index = 0; index < 5; ++index) EXPECT_EQ(state.lightEnabled[index], index < 4) << index;
  // Destroying the lights frees their slots and turns the device lights off.
  lights.clear();
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), 0);
  for (uint32_t index = 0; index < 4; ++index) EXPECT_FALSE(state.lightEnabled[index]) << index;
}

TEST_F(DirectXLightGlTest, DisablingMovesTheHighestLightIntoTheFreedSlot) {
  CreateDevice(64, 48);
  // Set so the shader colour and position arrays are written as well.
  ShadersAvailable = true;
  const cDeviceState& state = Device().State();
  {
    SCOPED_TRACE("enable A and B, disable A, enable C");
    auto a = MakeLight(0.1f), b = MakeLight(0.2f), c = MakeLight(0.3f);
    a->Enable();
    b->Enable();
    // A leaves slot 0; B, in the highest slot (1), moves into it, and C then takes slot 1.
    a->Disable();
    c->Enable();
    EXPECT_EQ(a->GetSlot(), -1);
    EXPECT_EQ(b->GetSlot(), 0);
    EXPECT_EQ(c->GetSlot(), 1);
    EXPECT_FLOAT_EQ(state.lights[0].Diffuse.r, 0.2f);
    EXPECT_FLOAT_EQ(state.lights[1].Diffuse.r, 0.3f);
    EXPECT_FLOAT_EQ(cDirectXLight::GetLightColors()[0].x, 0.2f);
    EXPECT_FLOAT_EQ(cDirectXLight::GetLightColors()[1].x, 0.3f);
    EXPECT_FLOAT_EQ(cDirectXLight::GetLightPositions()[0].x, 0.2f);
    EXPECT_FLOAT_EQ(cDirectXLight::GetLightPositions()[1].x, 0.3f);
    // Positions carry w = 1.
    EXPECT_FLOAT_EQ(cDirectXLight::GetLightPositions()[1].w, 1);
  }
  {
    SCOPED_TRACE("A, B and C enabled, A disabled");
    auto a = MakeLight(0.1f), b = MakeLight(0.2f), c = MakeLight(0.3f);
    a->Enable();
    b->Enable();
    c->Enable();
    // A frees slot 0; C, in the highest slot (2), moves into it, and slot 2 is switched off.
    a->Disable();
    EXPECT_EQ(c->GetSlot(), 0);
    EXPECT_EQ(b->GetSlot(), 1);
    EXPECT_EQ(cDirectXLight::GetEnabledCount(), 2);
    EXPECT_FALSE(state.lightEnabled[2]);
    EXPECT_TRUE(state.lightEnabled[0]);
    EXPECT_FLOAT_EQ(state.lights[0].Diffuse.r, 0.3f);
    EXPECT_FLOAT_EQ(cDirectXLight::GetLightColors()[0].x, 0.3f);
    b->Disable();  // the highest: nothing moves
    EXPECT_EQ(c->GetSlot(), 0);
    EXPECT_FALSE(state.lightEnabled[1]);
    EXPECT_TRUE(state.lightEnabled[0]);
  }
  // All lights were destroyed at the ends of their blocks.
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), 0);
}

TEST_F(DirectXLightGlTest, ArraysAreWrittenOnlyWithShadersAndTheRecordCarriesTheSpecular) {
  CreateDevice(64, 48);
  // The array entry as it stands before this light is enabled.
  const D3DXVECTOR4 before = cDirectXLight::GetLightColors()[0];
  cDirectXLight light;
  light.SetDiffuse({before.x + 0.5f, 0, 0, 1});
  light.SetSpecular({0.25f, 0.5f, 0.75f, 1});
  cRenderRecord& record = Record();
  light.Enable();
  // Shaders are off, so the array keeps its value, while the device still receives the light
  // record with its specular.
  EXPECT_EQ(cDirectXLight::GetLightColors()[0].x, before.x);
  EXPECT_FLOAT_EQ(Device().State().lights[0].Specular.b, 0.75f);
  EXPECT_EQ(record.Count(eRecordedCall::Light, D3DLIGHT_POINT), 1u);
  ShadersAvailable = true;
  light.Enable();  // again: sent to the same slot
  EXPECT_EQ(light.GetSlot(), 0);
  EXPECT_EQ(record.Count(eRecordedCall::Light, D3DLIGHT_POINT), 2u);
  // With shaders on, the second enable also writes the array.
  EXPECT_FLOAT_EQ(cDirectXLight::GetLightColors()[0].x, before.x + 0.5f);
}

// Lit drawing with a normal: XYZ | NORMAL.
struct cLitVertex {
  // Six floats per vertex, laid out to match XYZ | NORMAL.
  float x, y, z, nx, ny, nz;
};

class cLitQuadFixture : public cGraphicsGlTest {
 protected:
  static constexpr uint32_t kWidth = 64, kHeight = 48, kCell = 8;

  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(kWidth, kHeight);
    D3DXMATRIX projection;
    // Vertex x and y become pixel coordinates on the target.
    D3DXMatrixOrthoOffCenterLH(&projection, 0, kWidth, kHeight, 0, -2000, 2000);
    Device().SetTransform(D3DTS_PROJECTION, projection);
    graphics->EnableLighting(true);
  }

  // The whole target as a grid of cells facing -z at depth 0.5, clockwise on screen: lighting is
  // computed per vertex, so the grid lets it vary across the quad.
  void DrawGrid(uint32_t fvf) {
    std::vector<cLitVertex> vertices;
    auto corner = [&](uint32_t x, uint32_t y) { vertices.push_back({float(x), float(y), 0.5f, 0, 0, -1}); };
    // Each 8 x 8 cell is two clockwise triangles; 8 x 6 cells give 288 vertices, 96 triangles.
    for (uint32_t y = 0; y < kHeight; y += kCell) {
      for (uint32_t x = 0; x < kWidth; x += kCell) {
        corner(x, y), corner(x + kCell, y), corner(x + kCell, y + kCell);
        corner(x + kCell, y + kCell), corner(x, y + kCell), corner(x, y);
      }
    }
    cDirectXVertexBuffer buffer;
    buffer.SetFormat(int32_t(fvf));
    // For XYZ alone, positions are repacked as three floats per vertex without the normal.
    if (fvf == D3DFVF_XYZ) {
      std::vector<float> positions;
      for (const cLitVertex& v : vertices) positions.insert(positions.end(), {v.x, v.y, v.z});
      buffer.SetData(positions.data(), uint32_t(vertices.size()));
    } else {
      buffer.SetData(vertices.data(), uint32_t(vertices.size()));
    }
    buffer.Bind();
    // The triangle count is the vertex count over 3.
    graphics->DrawPrimitives(0, uint32_t(vertices.size() / 3));
  }

  uint32_t Probe(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }
};

using DirectXLightPixelGlTest = cLitQuadFixture;

uint32_t Grey(float level) {
  // Scales to 0..255 and truncates: 0.5 gives 127.
  const uint32_t value = uint32_t(level * 255);
  return 0xFF000000u | value << 16 | value << 8 | value;
}

// Compares each 8-bit channel separately against the tolerance.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
  }
  return true;
}

TEST_F(DirectXLightPixelGlTest, PointLightFallsOffWithTheAngleAndNotBeyondItsRange) {
  D3DMATERIAL9 material;
  material.Diffuse = {1, 1, 1, 1};
  Device().SetMaterial(material);
  Device().SetRenderState(D3DRS_AMBIENT, 0);
  cDirectXLight light;
  struct cCase {
    const char* name;
    float height;  // of the light over the quad's centre
    uint32_t x, y;
  };
  const cCase cases[] = {
      {"under the light", 20, 32, 24}, {"halfway out", 20, 16, 24}, {"at the edge", 20, 0, 24},
      {"in the corner", 20, 0, 0},     {"range 1000 reached", 999, 32, 24}, {"beyond range 1000", 1001, 32, 24},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX world;
    // The light sits over the centre (32, 24), on the side the (0, 0, -1) normals face, height
    // units away from the quad.
    D3DXMatrixTranslation(&world, 32, 24, 0.5f - c.height);
    light.SetFromMatrix(world);
    light.Enable();
    graphics->Clear(0xFF000000u);
    DrawGrid(D3DFVF_XYZ | D3DFVF_NORMAL);
    const float dx = float(c.x) - 32, dy = float(c.y) - 24;
    const float distance = std::sqrt(dx * dx + dy * dy + c.height * c.height);
    // Constant attenuation: only the angle to the normal dims the light, and range cuts it off.
    const float level = distance > 1000 ? 0 : c.height / distance;
    const uint32_t pixel = Probe(c.x, c.y);
    EXPECT_TRUE(Near(pixel, Grey(level), 3)) << std::hex << pixel << " for level " << level;
  }
}

TEST_F(DirectXLightPixelGlTest, WithoutLightsALitQuadShowsItsMaterialUnderFullAmbient) {
  D3DMATERIAL9 material;
  material.Ambient = {0.2f, 0.4f, 0.6f, 1};
  material.Diffuse = {0, 0, 0, 1};
  Device().SetMaterial(material);
  Device().SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFFu);
  cDirectXLight light;
  light.Enable();
  light.Disable();  // its ambient (1, 1, 1, 1) would saturate the picture
  graphics->Clear(0xFF000000u);
  // Drawn without normals.
  DrawGrid(D3DFVF_XYZ);
  const uint32_t pixel = Probe(20, 20);
  // 0.2 * 255 = 51 = 0x33, 0.4 gives 102 = 0x66 and 0.6 gives 153 = 0x99, under full white
  // ambient.
  EXPECT_TRUE(Near(pixel, 0xFF336699u, 2)) << std::hex << pixel;
}

}  // namespace
