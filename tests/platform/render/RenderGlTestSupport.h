#pragma once
// A headless device with a small back buffer for GL tests, vertex helpers in the layouts the
// engine draws with, and pixel probes that save the picture when they fail.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/D3dxMath.h"
#include "platform/render/cIndexBuffer.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cRenderSurface.h"
#include "platform/render/cTexture.h"
#include "platform/render/cVertexBuffer.h"
#include "platform/render/cVertexDeclaration.h"

// XYZ | DIFFUSE | TEX1, the layout of the engine's quads.
struct cColourVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
constexpr uint32_t kColourVertexFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The left-handed off-centre orthographic projection.
inline D3DXMATRIX OrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar) {
  D3DXMATRIX m;
  D3DXMatrixOrthoOffCenterLH(&m, left, right, bottom, top, zNear, zFar);
  return m;
}

class cRenderGlTest : public testing::Test {
 protected:
  static constexpr uint32_t kWidth = 64, kHeight = 48;

  void SetUp() override { MakeDevice(); }

  // A new device with the small back buffer, made after the last one has gone with its context.
  void MakeDevice() {
    device.reset();
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = kWidth;
    parameters.BackBufferHeight = kHeight;
    device = cRenderDevice::Create(parameters, nullptr);
    ASSERT_NE(device, nullptr);
  }

  // Pixel coordinates, y down, pixel centres on integers as on a Direct3D 9 device; unlit.
  void UsePixelSpace(uint32_t width = kWidth, uint32_t height = kHeight) {
    device->SetTransform(D3DTS_PROJECTION, OrthoOffCenter(0, float(width), float(height), 0, 0, 1));
    device->SetRenderState(D3DRS_LIGHTING, 0);
  }

  void Draw(const std::vector<cColourVertex>& vertices, uint32_t fvf = kColourVertexFvf) {
    ASSERT_EQ(DrawResult(vertices, fvf), D3D_OK);
  }

  HRESULT DrawResult(const std::vector<cColourVertex>& vertices, uint32_t fvf = kColourVertexFvf) {
    std::shared_ptr<cVertexBuffer> buffer = MakeVertexBuffer(vertices);
    device->SetStreamSource(0, buffer, 0, sizeof(cColourVertex));
    device->SetFVF(fvf);
    return device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, uint32_t(vertices.size() / 3));
  }

  std::shared_ptr<cVertexBuffer> MakeVertexBuffer(const std::vector<cColourVertex>& vertices) {
    std::shared_ptr<cVertexBuffer> buffer;
    uint32_t length = uint32_t(vertices.size() * sizeof(cColourVertex));
    EXPECT_EQ(device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, kColourVertexFvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
    void* bytes = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, &bytes, 0), D3D_OK);
    std::memcpy(bytes, vertices.data(), length);
    buffer->Unlock();
    return buffer;
  }

  // Two triangles over the rectangle, clockwise on screen in pixel space; uv 0..1 top-left first.
  static std::vector<cColourVertex> Quad(float left, float top, float right, float bottom, uint32_t colour) {
    cColourVertex tl{left, top, 0.5f, colour, 0, 0}, tr{right, top, 0.5f, colour, 1, 0};
    cColourVertex br{right, bottom, 0.5f, colour, 1, 1}, bl{left, bottom, 0.5f, colour, 0, 1};
    return {tl, tr, br, br, bl, tl};
  }

  std::shared_ptr<cTexture> MakeTexture(uint32_t width, uint32_t height, D3DFORMAT format, const void* bytes,
                                        size_t rowBytes) {
    std::shared_ptr<cTexture> texture;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture), D3D_OK);
    if (texture == nullptr) return nullptr;
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    uint32_t rows = TextureLayout(format, width, height).rows;
    for (uint32_t row = 0; row < rows; ++row) {
      std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(row) * locked.Pitch, source + row * rowBytes, rowBytes);
    }
    texture->UnlockRect(0);
    return texture;
  }

  cRenderImage ReadBack() { return device->ReadBackBuffer(); }

  // Probes one pixel; a failure names it and saves the picture as test_output/<suite>.<test>.png.
  void ExpectPixel(const cRenderImage& image, uint32_t x, uint32_t y, uint32_t expected, int tolerance = 2) {
    if (image.PixelNear(x, y, expected, tolerance)) return;
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << image.Pixel(x, y) << ", expected "
                  << expected << " within " << std::dec << tolerance;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    image.WritePng(std::string("test_output/") + test->test_suite_name() + "." + test->name() + ".png");
  }

  std::unique_ptr<cRenderDevice> device;
};
