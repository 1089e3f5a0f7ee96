#pragma once
// The `alpha_texture` kind and its reader. An AIMG file holds a colour image and a second image
// whose brightness (the mean of blue, green and red) becomes the colour image's alpha, each after
// a 32-bit little-endian length: length C, colour image (C bytes), a length the reader does not
// use, alpha image (to the end of the file). Both images are files of any format D3DX reads.

#include <memory>

#include "source/directx/texture/cResourceITexture.h"

class cMemoryStream;

class cResourceAlphaTexture : public cResourceITexture {
 public:
  using cResourceITexture::cResourceITexture;

  // False only when the bytes cannot be had; an empty file or one that gives no texture loads
  // empty, with a log line.
  bool Load() override;
  const char* KindName() const override { return "alpha_texture"; }
};

// Registers the kind "alpha_texture" for the extension aimg.
void RegisterAlphaTextureKind();

// The AIMG file that fills the stream, read with the current format setting: with the low-memory
// setting a DXT3 texture of power-of-two size whose matrix scales onto the image (and which does
// not count as having alpha), otherwise a managed A8R8G8B8 texture of the image's size. Without
// an alpha image that decodes, the colour image keeps its own alpha. Null, with a log line, for
// a file shorter than its two lengths or whose colour length runs past its end, and null when
// the colour image does not decode.
std::unique_ptr<cDirectXTexture> ReadAimgTexture(cMemoryStream& stream);
