#pragma once
// The `texture` kind: an image file that the texture loader reads (JPEG through the engine's
// decoder, the formats D3DX knows, the engine's own readers), in the current format setting.

#include "source/directx/texture/cResourceITexture.h"

class cResourceTexture : public cResourceITexture {
 public:
  using cResourceITexture::cResourceITexture;

  // False only when the bytes cannot be had; a file that gives no texture loads empty, with a log line.
  bool Load() override;
  // JPEG and PNG files are compressed already: false for paths ending in lower-case "jpg" or "png".
  bool CompressWhenPacking() const override;
  const char* KindName() const override { return "texture"; }
};

// Registers the kind "texture" for the extensions gim, gtf, bmp, jpg, png, dds, tga and pvr.
void RegisterTextureKind();
