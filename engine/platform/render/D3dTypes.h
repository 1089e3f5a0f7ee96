/*
 * Declares the values as integer aliases and constexpr constants rather than enums, so they pass
 * as and compare with plain 32-bit words. Every record except D3DVERTEXELEMENT9 gives its fields
 * defaults, so a default-constructed record is usable as it stands.
 */
#pragma once
// The Direct3D 9 constants and records the engine's renderer speaks, with the numeric values of
// the public API, so code written against that API and data files that carry these numbers keep
// their meaning over the GL device layer.

#include <cstdint>

using HRESULT = int32_t;
using D3DCOLOR = uint32_t;
using D3DFORMAT = uint32_t;

// Both are successes: S_FALSE is a success with a different outcome, so callers must not treat
// every non-zero result as failure.
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT S_FALSE = 1;
// These failure codes have the high bit set, so they are negative once cast to HRESULT, which is
// the sign that marks failure.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);

constexpr uint32_t MakeFourCc(char a, char b, char c, char d) {
  // Each char is cast through uint8_t so a char with the high bit set does not sign-extend into
  // the upper bytes. a lands in bits 0–7 and d in bits 24–31, so the bytes in memory spell the
  // four letters in order on a little-endian machine.
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// Formats.
constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
constexpr D3DFORMAT D3DFMT_R8G8B8 = 20;
// 32 bits with alpha in the top byte, the same ARGB order as the D3DCOLOR words built by
// ColorPacking.
constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
constexpr D3DFORMAT D3DFMT_R5G6B5 = 23;
constexpr D3DFORMAT D3DFMT_X1R5G5B5 = 24;
constexpr D3DFORMAT D3DFMT_A1R5G5B5 = 25;
constexpr D3DFORMAT D3DFMT_A4R4G4B4 = 26;
constexpr D3DFORMAT D3DFMT_X4R4G4B4 = 30;
constexpr D3DFORMAT D3DFMT_V8U8 = 60;
// Depth 24 bits with stencil 8; D3DPRESENT_PARAMETERS uses it as its default auto depth-stencil
// format.
constexpr D3DFORMAT D3DFMT_D24S8 = 75;
constexpr D3DFORMAT D3DFMT_INDEX16 = 101;
// Codes built from four characters; these values lie far above the small numbered formats above.
constexpr D3DFORMAT D3DFMT_YUY2 = MakeFourCc('Y', 'U', 'Y', '2');
constexpr D3DFORMAT D3DFMT_DXT1 = MakeFourCc('D', 'X', 'T', '1');
constexpr D3DFORMAT D3DFMT_DXT3 = MakeFourCc('D', 'X', 'T', '3');
constexpr D3DFORMAT D3DFMT_DXT5 = MakeFourCc('D', 'X', 'T', '5');

// Pools and usages.
using D3DPOOL = uint32_t;
// Where a resource's memory lives; D3DSURFACE_DESC defaults to D3DPOOL_DEFAULT.
constexpr D3DPOOL D3DPOOL_DEFAULT = 0;
constexpr D3DPOOL D3DPOOL_MANAGED = 1;
constexpr D3DPOOL D3DPOOL_SYSTEMMEM = 2;
// In the API this value only forces the type to 32 bits; it names no pool.
constexpr D3DPOOL D3DPOOL_FORCE_DWORD = 0x7FFFFFFF;
// Usage values are single bits and combine with OR, for example D3DUSAGE_DYNAMIC |
// D3DUSAGE_WRITEONLY.
constexpr uint32_t D3DUSAGE_RENDERTARGET = 0x1;
constexpr uint32_t D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr uint32_t D3DUSAGE_WRITEONLY = 0x8;
constexpr uint32_t D3DUSAGE_DYNAMIC = 0x200;

// Resource kinds as reported in D3DSURFACE_DESC::Type.
constexpr uint32_t D3DRTYPE_SURFACE = 1;
constexpr uint32_t D3DRTYPE_TEXTURE = 3;

// Clear flags.
constexpr uint32_t D3DCLEAR_TARGET = 0x1;
// Bits ORed together to choose which buffers a clear touches.
constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;
constexpr uint32_t D3DCLEAR_STENCIL = 0x4;

// Render states.
using D3DRENDERSTATETYPE = uint32_t;
// Render state ids are not contiguous; only the ones the renderer speaks are declared here, with
// their API numbers.
constexpr D3DRENDERSTATETYPE D3DRS_ZENABLE = 7;
constexpr D3DRENDERSTATETYPE D3DRS_ZWRITEENABLE = 14;
constexpr D3DRENDERSTATETYPE D3DRS_ALPHATESTENABLE = 15;
constexpr D3DRENDERSTATETYPE D3DRS_SRCBLEND = 19;
constexpr D3DRENDERSTATETYPE D3DRS_DESTBLEND = 20;
constexpr D3DRENDERSTATETYPE D3DRS_CULLMODE = 22;
constexpr D3DRENDERSTATETYPE D3DRS_ZFUNC = 23;
constexpr D3DRENDERSTATETYPE D3DRS_ALPHABLENDENABLE = 27;
constexpr D3DRENDERSTATETYPE D3DRS_TEXTUREFACTOR = 60;
constexpr D3DRENDERSTATETYPE D3DRS_LIGHTING = 137;
constexpr D3DRENDERSTATETYPE D3DRS_AMBIENT = 139;
constexpr D3DRENDERSTATETYPE D3DRS_COLORVERTEX = 141;
constexpr D3DRENDERSTATETYPE D3DRS_NORMALIZENORMALS = 143;
constexpr D3DRENDERSTATETYPE D3DRS_DIFFUSEMATERIALSOURCE = 145;
constexpr D3DRENDERSTATETYPE D3DRS_AMBIENTMATERIALSOURCE = 147;
constexpr D3DRENDERSTATETYPE D3DRS_EMISSIVEMATERIALSOURCE = 148;
constexpr D3DRENDERSTATETYPE D3DRS_VERTEXBLEND = 151;
constexpr D3DRENDERSTATETYPE D3DRS_INDEXEDVERTEXBLENDENABLE = 167;
constexpr D3DRENDERSTATETYPE D3DRS_COLORWRITEENABLE = 168;
constexpr D3DRENDERSTATETYPE D3DRS_BLENDOP = 171;
constexpr D3DRENDERSTATETYPE D3DRS_SCISSORTESTENABLE = 174;
constexpr D3DRENDERSTATETYPE D3DRS_SEPARATEALPHABLENDENABLE = 206;
constexpr D3DRENDERSTATETYPE D3DRS_SRCBLENDALPHA = 207;
constexpr D3DRENDERSTATETYPE D3DRS_DESTBLENDALPHA = 208;
constexpr D3DRENDERSTATETYPE D3DRS_BLENDOPALPHA = 209;
// Above the highest id declared here (209), so a table indexed directly by render state id covers
// every one of them.
constexpr uint32_t kRenderStateCount = 256;

// Values for D3DRS_ZENABLE.
constexpr uint32_t D3DZB_FALSE = 0;
constexpr uint32_t D3DZB_TRUE = 1;

// Blend factors start at 1, so a zero render state value is not a valid blend factor.
constexpr uint32_t D3DBLEND_ZERO = 1;
constexpr uint32_t D3DBLEND_ONE = 2;
constexpr uint32_t D3DBLEND_SRCCOLOR = 3;
constexpr uint32_t D3DBLEND_INVSRCCOLOR = 4;
constexpr uint32_t D3DBLEND_SRCALPHA = 5;
constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr uint32_t D3DBLEND_DESTALPHA = 7;
constexpr uint32_t D3DBLEND_INVDESTALPHA = 8;
constexpr uint32_t D3DBLEND_DESTCOLOR = 9;
constexpr uint32_t D3DBLEND_INVDESTCOLOR = 10;

// Values for D3DRS_BLENDOP and D3DRS_BLENDOPALPHA.
constexpr uint32_t D3DBLENDOP_ADD = 1;
constexpr uint32_t D3DBLENDOP_SUBTRACT = 2;
constexpr uint32_t D3DBLENDOP_REVSUBTRACT = 3;
constexpr uint32_t D3DBLENDOP_MIN = 4;
constexpr uint32_t D3DBLENDOP_MAX = 5;

// Values for D3DRS_CULLMODE, also numbered from 1.
constexpr uint32_t D3DCULL_NONE = 1;
constexpr uint32_t D3DCULL_CW = 2;
constexpr uint32_t D3DCULL_CCW = 3;

// Values for D3DRS_ZFUNC and the alpha and stencil comparisons.
constexpr uint32_t D3DCMP_NEVER = 1;
constexpr uint32_t D3DCMP_LESS = 2;
constexpr uint32_t D3DCMP_EQUAL = 3;
constexpr uint32_t D3DCMP_LESSEQUAL = 4;
constexpr uint32_t D3DCMP_GREATER = 5;
constexpr uint32_t D3DCMP_NOTEQUAL = 6;
constexpr uint32_t D3DCMP_GREATEREQUAL = 7;
constexpr uint32_t D3DCMP_ALWAYS = 8;

// Where lighting takes a material colour from: the material itself, or the vertex's first or
// second colour.
constexpr uint32_t D3DMCS_MATERIAL = 0;
constexpr uint32_t D3DMCS_COLOR1 = 1;
constexpr uint32_t D3DMCS_COLOR2 = 2;

// Values for D3DRS_VERTEXBLEND; the number is the count of blend weights each vertex carries.
constexpr uint32_t D3DVBF_DISABLE = 0;
constexpr uint32_t D3DVBF_3WEIGHTS = 3;

// Texture stage states.
using D3DTEXTURESTAGESTATETYPE = uint32_t;
// Per-stage texture states, again with the API's non-contiguous ids.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLOROP = 1;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLORARG1 = 2;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_COLORARG2 = 3;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAOP = 4;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAARG1 = 5;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ALPHAARG2 = 6;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_TEXCOORDINDEX = 11;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_TEXTURETRANSFORMFLAGS = 24;
// Above the highest stage state declared here (24). The stage count is the API's eight texture
// stages.
constexpr uint32_t kTextureStageStateCount = 33;
constexpr uint32_t kStageCount = 8;

// Values for D3DTSS_COLOROP and D3DTSS_ALPHAOP; ids 8 and 9 are not declared here.
constexpr uint32_t D3DTOP_DISABLE = 1;
constexpr uint32_t D3DTOP_SELECTARG1 = 2;
constexpr uint32_t D3DTOP_SELECTARG2 = 3;
constexpr uint32_t D3DTOP_MODULATE = 4;
constexpr uint32_t D3DTOP_MODULATE2X = 5;
constexpr uint32_t D3DTOP_MODULATE4X = 6;
constexpr uint32_t D3DTOP_ADD = 7;
constexpr uint32_t D3DTOP_SUBTRACT = 10;

// The low four bits pick the argument and the higher bits modify it: D3DTA_TEXTURE |
// D3DTA_COMPLEMENT is 0x12, and & D3DTA_SELECTMASK gives back 2.
constexpr uint32_t D3DTA_SELECTMASK = 0xF;
constexpr uint32_t D3DTA_DIFFUSE = 0;
constexpr uint32_t D3DTA_CURRENT = 1;
constexpr uint32_t D3DTA_TEXTURE = 2;
constexpr uint32_t D3DTA_TFACTOR = 3;
constexpr uint32_t D3DTA_COMPLEMENT = 0x10;
constexpr uint32_t D3DTA_ALPHAREPLICATE = 0x20;

// Values for D3DTSS_TEXTURETRANSFORMFLAGS; COUNT2 sends two texture coordinates through the
// stage's texture matrix.
constexpr uint32_t D3DTTFF_DISABLE = 0;
constexpr uint32_t D3DTTFF_COUNT2 = 2;

// Sampler states.
using D3DSAMPLERSTATETYPE = uint32_t;
// Sampler state ids; kSamplerStateCount lies above the highest declared here (10).
constexpr D3DSAMPLERSTATETYPE D3DSAMP_ADDRESSU = 1;
constexpr D3DSAMPLERSTATETYPE D3DSAMP_ADDRESSV = 2;
constexpr D3DSAMPLERSTATETYPE D3DSAMP_MAGFILTER = 5;
constexpr D3DSAMPLERSTATETYPE D3DSAMP_MINFILTER = 6;
constexpr D3DSAMPLERSTATETYPE D3DSAMP_MAXANISOTROPY = 10;
constexpr uint32_t kSamplerStateCount = 14;

// Filter values for D3DSAMP_MAGFILTER and D3DSAMP_MINFILTER; NONE is 0.
constexpr uint32_t D3DTEXF_NONE = 0;
constexpr uint32_t D3DTEXF_POINT = 1;
constexpr uint32_t D3DTEXF_LINEAR = 2;
constexpr uint32_t D3DTEXF_ANISOTROPIC = 3;

// Addressing modes for D3DSAMP_ADDRESSU and D3DSAMP_ADDRESSV, numbered from 1.
constexpr uint32_t D3DTADDRESS_WRAP = 1;
constexpr uint32_t D3DTADDRESS_MIRROR = 2;
constexpr uint32_t D3DTADDRESS_CLAMP = 3;
constexpr uint32_t D3DTADDRESS_BORDER = 4;
constexpr uint32_t D3DTADDRESS_MIRRORONCE = 5;

// Transform states.
using D3DTRANSFORMSTATETYPE = uint32_t;
constexpr D3DTRANSFORMSTATETYPE D3DTS_VIEW = 2;
constexpr D3DTRANSFORMSTATETYPE D3DTS_PROJECTION = 3;
// The texture matrix of stage 0.
constexpr D3DTRANSFORMSTATETYPE D3DTS_TEXTURE0 = 16;
constexpr D3DTRANSFORMSTATETYPE D3DTS_WORLD = 256;
// D3DTS_WORLDMATRIX(0) equals D3DTS_WORLD (256), and with kWorldMatrixCount 256 the last index,
// 255, gives 511.
constexpr D3DTRANSFORMSTATETYPE D3DTS_WORLDMATRIX(uint32_t index) { return 256 + index; }
constexpr uint32_t kWorldMatrixCount = 256;

// Flexible vertex format bits.
constexpr uint32_t D3DFVF_POSITION_MASK = 0x400E;
// Position kinds are values within D3DFVF_POSITION_MASK, not independent bits, so a format's
// position is found by masking and comparing.
constexpr uint32_t D3DFVF_XYZ = 0x002;
constexpr uint32_t D3DFVF_XYZRHW = 0x004;
// Position plus n blend weights has the value 0x004 + 2n: XYZB1 is 6 and XYZB5 is 14.
constexpr uint32_t D3DFVF_XYZB1 = 0x006;
constexpr uint32_t D3DFVF_XYZB2 = 0x008;
constexpr uint32_t D3DFVF_XYZB3 = 0x00A;
constexpr uint32_t D3DFVF_XYZB4 = 0x00C;
constexpr uint32_t D3DFVF_XYZB5 = 0x00E;
// Shares the 0x002 bit with D3DFVF_XYZ, so a bit test for XYZ would also match XYZW; compare the
// masked value instead.
constexpr uint32_t D3DFVF_XYZW = 0x4002;
constexpr uint32_t D3DFVF_NORMAL = 0x010;
constexpr uint32_t D3DFVF_PSIZE = 0x020;
constexpr uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr uint32_t D3DFVF_SPECULAR = 0x080;
// Texture set count = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT; 0x200 gives 2 sets,
// and D3DFVF_TEX1 is 1 << 8.
constexpr uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr uint32_t D3DFVF_TEX1 = 0x100;
// Flags saying that the last blend weight slot holds packed bytes or a D3DCOLOR instead of a
// float.
constexpr uint32_t D3DFVF_LASTBETA_UBYTE4 = 0x1000;
constexpr uint32_t D3DFVF_LASTBETA_D3DCOLOR = 0x8000;

// Vertex declarations.
constexpr uint8_t D3DDECLTYPE_FLOAT1 = 0;
// Element data types; FLOAT1..FLOAT4 are one to four floats.
constexpr uint8_t D3DDECLTYPE_FLOAT2 = 1;
constexpr uint8_t D3DDECLTYPE_FLOAT3 = 2;
constexpr uint8_t D3DDECLTYPE_FLOAT4 = 3;
constexpr uint8_t D3DDECLTYPE_D3DCOLOR = 4;
constexpr uint8_t D3DDECLTYPE_UBYTE4 = 5;
// Used only in the end marker returned by D3DDECL_END.
constexpr uint8_t D3DDECLTYPE_UNUSED = 17;

// The only tessellation method declared here.
constexpr uint8_t D3DDECLMETHOD_DEFAULT = 0;

// Element meanings; UsageIndex tells apart repeats, so the second texture coordinate set is
// TEXCOORD with index 1.
constexpr uint8_t D3DDECLUSAGE_POSITION = 0;
constexpr uint8_t D3DDECLUSAGE_BLENDWEIGHT = 1;
constexpr uint8_t D3DDECLUSAGE_BLENDINDICES = 2;
constexpr uint8_t D3DDECLUSAGE_NORMAL = 3;
constexpr uint8_t D3DDECLUSAGE_TEXCOORD = 5;
constexpr uint8_t D3DDECLUSAGE_COLOR = 10;

// Has no member defaults, so its fields are indeterminate unless it is brace-initialised. Offset
// is the element's byte offset within the vertex in its stream.
struct D3DVERTEXELEMENT9 {
  uint16_t Stream;
  uint16_t Offset;
  uint8_t Type;
  uint8_t Method;
  uint8_t Usage;
  uint8_t UsageIndex;
};

// Stream 0xFF with type UNUSED marks the end of a declaration array, which must finish with this
// element.
constexpr D3DVERTEXELEMENT9 D3DDECL_END() { return {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0}; }

// Primitives.
using D3DPRIMITIVETYPE = uint32_t;
// The only primitive type declared here.
constexpr D3DPRIMITIVETYPE D3DPT_TRIANGLELIST = 4;

// Lights and materials.
using D3DLIGHTTYPE = uint32_t;
// Light kinds, numbered from 1.
constexpr D3DLIGHTTYPE D3DLIGHT_POINT = 1;
constexpr D3DLIGHTTYPE D3DLIGHT_SPOT = 2;
constexpr D3DLIGHTTYPE D3DLIGHT_DIRECTIONAL = 3;

// Fields are in r, g, b, a order, unlike the ARGB order of a packed D3DCOLOR.
struct D3DCOLORVALUE {
  float r = 0, g = 0, b = 0, a = 0;
};

struct D3DVECTOR {
  float x = 0, y = 0, z = 0;
};

// Defaults to a directional light with every colour, vector and factor zero.
struct D3DLIGHT9 {
  D3DLIGHTTYPE Type = D3DLIGHT_DIRECTIONAL;
  D3DCOLORVALUE Diffuse, Specular, Ambient;
  D3DVECTOR Position, Direction;
  float Range = 0, Falloff = 0;
  float Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0;
  float Theta = 0, Phi = 0;
};

// All four colours and Power default to zero.
struct D3DMATERIAL9 {
  D3DCOLORVALUE Diffuse, Ambient, Specular, Emissive;
  float Power = 0;
};

// Rectangles, viewports and surfaces.
struct RECT {
  // Edges as signed 32-bit coordinates.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Defaults to the depth range 0..1. D3DXVec3Unproject divides by MaxZ - MinZ only when they
// differ.
struct D3DVIEWPORT9 {
  uint32_t X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0, MaxZ = 1;
};

// The defaults describe an unknown-format surface in the default pool with no multisampling.
struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  uint32_t Type = D3DRTYPE_SURFACE;
  uint32_t Usage = 0;
  D3DPOOL Pool = D3DPOOL_DEFAULT;
  uint32_t MultiSampleType = 0;
  uint32_t MultiSampleQuality = 0;
  uint32_t Width = 0, Height = 0;
};

// Pitch is the byte distance between rows of the locked region, and pBits points to its first
// byte.
struct D3DLOCKED_RECT {
  int32_t Pitch = 0;
  void* pBits = nullptr;
};

// The part of the capability record the engine reads.
struct D3DCAPS9 {
  // Shader versions in the encoding made by D3DVS_VERSION and D3DPS_VERSION.
  uint32_t VertexShaderVersion = 0;
  uint32_t PixelShaderVersion = 0;
  uint32_t TextureCaps = 0;
  uint32_t MaxTextureWidth = 0;
  uint32_t MaxTextureHeight = 0;
  uint32_t MaxActiveLights = 0;
  uint32_t MaxSimultaneousTextures = 0;
  uint32_t MaxVertexBlendMatrices = 0;
  uint32_t MaxVertexBlendMatrixIndex = 0;
};

// Texture sides must be powers of two.
constexpr uint32_t D3DPTEXTURECAPS_POW2 = 0x2;

// Major in bits 8–15 and minor in the low byte, so D3DVS_VERSION(2, 0) is 0xFFFE0200. Vertex and
// pixel versions differ in the upper half, so comparing two values of the same kind orders them by
// version.
constexpr uint32_t D3DVS_VERSION(uint32_t major, uint32_t minor) { return 0xFFFE0000u | major << 8 | minor; }
constexpr uint32_t D3DPS_VERSION(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }

// Presentation.
constexpr uint32_t D3DSWAPEFFECT_FLIP = 2;
// In the API this means presenting without waiting for the vertical retrace; it is the default
// below.
constexpr uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Defaults: windowed, one back buffer, flip swap, an automatic D24S8 depth-stencil buffer and
// immediate presentation.
struct D3DPRESENT_PARAMETERS {
  uint32_t BackBufferWidth = 0;
  uint32_t BackBufferHeight = 0;
  D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
  uint32_t BackBufferCount = 1;
  uint32_t SwapEffect = D3DSWAPEFFECT_FLIP;
  bool Windowed = true;
  bool EnableAutoDepthStencil = true;
  D3DFORMAT AutoDepthStencilFormat = D3DFMT_D24S8;
  uint32_t FullScreen_RefreshRateInHz = 0;
  uint32_t PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
};

// Queries.
constexpr uint32_t D3DQUERYTYPE_EVENT = 8;
// Query type and flags for marking a point in the command stream and asking whether it has been
// reached.
constexpr uint32_t D3DISSUE_END = 1;
constexpr uint32_t D3DGETDATA_FLUSH = 1;
