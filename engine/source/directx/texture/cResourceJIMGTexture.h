#pragma once
// The `jimg_texture` kind and its reader. A JIMG file holds a colour JPEG and a grey JPEG whose
// samples become the alpha channel, each after its 32-bit little-endian length:
// length C, colour JPEG (C bytes), length A, alpha JPEG (A bytes).

#include <memory>

#include "source/directx/texture/cResourceITexture.h"

class cMemoryStream;

class cResourceJIMGTexture : public cResourceITexture {
 public:
  using cResourceITexture::cResourceITexture;

  // False only when the bytes cannot be had; a file that gives no texture loads empty, with a log line.
  bool Load() override;
  // Both halves are JPEG files already.
  bool CompressWhenPacking() const override { return false; }
  const char* KindName() const override { return "jimg_texture"; }
};

// Registers the kind "jimg_texture" for the extension jimg.
void RegisterJimgTextureKind();

// The JIMG file from the stream's position to its end as an A8R8G8B8 texture of the colour
// JPEG's size, managed or in system memory. Null when the stream is empty, the lengths run past
// the end or the colour JPEG's header does not read. A colour JPEG that does not decode gives
// an empty texture; an alpha JPEG that does not decode (or is empty) leaves the alpha bytes as
// the texture was created (0). An alpha JPEG larger than the colour one is clipped to it, and
// one in colour is read as grey.
std::unique_ptr<cDirectXTexture> ReadJimgTexture(cMemoryStream& stream, bool managed);
