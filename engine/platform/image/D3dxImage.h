#pragma once
// The D3DX image functions the texture loaders call: image information from a file in memory,
// a texture from a file in memory (sized, converted and placed as asked), an empty texture, and
// a texture saved as a DDS file in memory. Textures have one level whatever count is asked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/D3dxImageTypes.h"
#include "platform/render/D3dTypes.h"

class cRenderDevice;
class cTexture;

constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);
// Widths, heights and formats taken from the file.
constexpr uint32_t D3DX_FROM_FILE = 0xFFFFFFFDu;

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, size_t size, D3DXIMAGE_INFO* info);

// Width and height: D3DX_DEFAULT rounds the image's up to powers of two, D3DX_DEFAULT_NONPOW2
// (or 0, or D3DX_FROM_FILE) keeps them unless the device takes only powers of two
// (D3DPTEXTURECAPS_POW2), any other value is taken as it is. The image is never
// scaled: it sits at the top left and the rest of the texture is transparent black. Format
// D3DFMT_UNKNOWN keeps the file's. Pixels equal to a non-zero colour key become transparent
// black. Filters are not applied (all callers ask for none).
HRESULT D3DXCreateTextureFromFileInMemoryEx(cRenderDevice* device, const void* data, size_t size,
                                            uint32_t width, uint32_t height, uint32_t mipLevels,
                                            uint32_t usage, D3DFORMAT format, D3DPOOL pool, uint32_t filter,
                                            uint32_t mipFilter, D3DCOLOR colourKey, D3DXIMAGE_INFO* info,
                                            void* palette, std::shared_ptr<cTexture>* texture);

// D3DX_DEFAULT sizes are 256.
HRESULT D3DXCreateTexture(cRenderDevice* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool, std::shared_ptr<cTexture>* texture);

// DDS only, for textures in A8R8G8B8, X8R8G8B8, DXT1, DXT3 or DXT5 that keep a CPU copy (not
// render targets).
HRESULT D3DXSaveTextureToFileInMemory(std::vector<uint8_t>* file, D3DXIMAGE_FILEFORMAT fileFormat,
                                      const std::shared_ptr<cTexture>& texture, const void* palette);
