/*
 * Turns Direct3D vertex element lists and FVF codes into declarations for the fixed-function GL
 * path. FromFvf expands a code with FvfElements and passes the list to FromElements, which feeds
 * each element to AddElement until the end marker. AddElement records the element and its extent.
 * For inputs the path reads, it also records a GL attribute in a fixed slot, a text key and a slot
 * bit mask. ApplyFormatGl then sets those attribute formats on one buffer binding, and
 * D3DXGetFVFVertexSize gives the byte size of one vertex of a code.
 */
#include "platform/render/cVertexDeclaration.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\render\\cVertexDeclaration";
// Caps the scan for the end marker; a list without one in this many entries yields null.
constexpr size_t kMaxElements = 64;

struct cTypeInfo {
  // components is the GL size argument (GL_BGRA for packed colours), glType the component type and
  // size the element's bytes.
  uint32_t components, glType, size;
  bool normalized;
};

bool TypeInfo(uint8_t type, cTypeInfo& info) {
  switch (type) {
    case D3DDECLTYPE_FLOAT1: info = {1, GL_FLOAT, 4, false}; return true;
    case D3DDECLTYPE_FLOAT2: info = {2, GL_FLOAT, 8, false}; return true;
    case D3DDECLTYPE_FLOAT3: info = {3, GL_FLOAT, 12, false}; return true;
    case D3DDECLTYPE_FLOAT4: info = {4, GL_FLOAT, 16, false}; return true;
    // Packed colours are B, G, R, A in memory; GL reorders them with the GL_BGRA size.
    case D3DDECLTYPE_D3DCOLOR: info = {GL_BGRA, GL_UNSIGNED_BYTE, 4, true}; return true;
    case D3DDECLTYPE_UBYTE4: info = {4, GL_UNSIGNED_BYTE, 4, false}; return true;
    default: return false;
  }
}

// Maps an element to its attribute slot. It returns false for usages or usage indices the path
// ignores, such as TEXCOORD 8 or COLOR 2.
bool SlotOf(const D3DVERTEXELEMENT9& element, uint32_t& slot) {
  using D = cVertexDeclaration;
  switch (element.Usage) {
    case D3DDECLUSAGE_POSITION: slot = D::kPositionSlot; return element.UsageIndex == 0;
    case D3DDECLUSAGE_NORMAL: slot = D::kNormalSlot; return element.UsageIndex == 0;
    case D3DDECLUSAGE_COLOR: slot = D::kDiffuseSlot + element.UsageIndex; return element.UsageIndex < 2;
    case D3DDECLUSAGE_TEXCOORD: slot = D::kTexCoordSlot + element.UsageIndex; return element.UsageIndex < 8;
    case D3DDECLUSAGE_BLENDWEIGHT: slot = D::kBlendWeightSlot; return element.UsageIndex == 0;
    case D3DDECLUSAGE_BLENDINDICES: slot = D::kBlendIndexSlot; return element.UsageIndex == 0;
    default: return false;
  }
}

// The float types are consecutive, so 1 to 4 components give FLOAT1 to FLOAT4.
uint8_t FloatType(uint32_t components) { return uint8_t(D3DDECLTYPE_FLOAT1 + components - 1); }

// Each set has a 2-bit size code starting at bit 16, where codes 0, 1, 2 and 3 mean 2, 3, 4 and 1
// floats. For example, set 1 with bits 18-19 equal to 3 has 1 component.
uint32_t TexCoordComponents(uint32_t fvf, uint32_t set) {
  constexpr uint32_t kComponentsByCode[4] = {2, 3, 4, 1};
  return kComponentsByCode[fvf >> (16 + 2 * set) & 3];
}

// The element list a flexible vertex format code stands for; false for codes the layer does not
// draw (pre-transformed positions, no position).
bool FvfElements(uint32_t fvf, std::vector<D3DVERTEXELEMENT9>& elements) {
  uint16_t offset = 0;
  // Each element is in stream 0 and starts where the previous one ended.
  auto add = [&](uint8_t type, uint8_t usage, uint8_t index, uint16_t size) {
    elements.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
    offset = uint16_t(offset + size);
  };
  uint32_t position = fvf & D3DFVF_POSITION_MASK;
  if (position == D3DFVF_XYZW) {
    add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0, 16);
  } else if (position >= D3DFVF_XYZ && position <= D3DFVF_XYZB5 && position != D3DFVF_XYZRHW) {
    add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, 12);
    // The blend codes step by 2 from XYZB1, so XYZB3 gives (XYZB3 - XYZB1) / 2 + 1 = 3 betas.
    uint32_t betas = position == D3DFVF_XYZ ? 0 : (position - D3DFVF_XYZB1) / 2 + 1;
    // With either LASTBETA flag the last beta holds packed blend indices. For example, XYZB3 with
    // D3DFVF_LASTBETA_UBYTE4 gives FLOAT2 weights followed by UBYTE4 indices.
    bool packedIndices = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0 && betas > 0;
    uint32_t weights = packedIndices ? betas - 1 : betas;
    if (weights > 0) add(FloatType(weights), D3DDECLUSAGE_BLENDWEIGHT, 0, uint16_t(4 * weights));
    if (packedIndices) add(D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES, 0, 4);
  } else {
    return false;
  }
  if (fvf & D3DFVF_NORMAL) add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0, 12);
  // Point size has no slot; its 4 bytes are skipped so later elements keep their offsets.
  if (fvf & D3DFVF_PSIZE) offset = uint16_t(offset + 4);
  if (fvf & D3DFVF_DIFFUSE) add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0, 4);
  if (fvf & D3DFVF_SPECULAR) add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1, 4);
  uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The 4-bit count field can hold up to 15, and codes with more than 8 sets are refused.
  if (sets > 8) return false;
  for (uint32_t set = 0; set < sets; ++set) {
    uint32_t components = TexCoordComponents(fvf, set);
    add(FloatType(components), D3DDECLUSAGE_TEXCOORD, uint8_t(set), uint16_t(4 * components));
  }
  elements.push_back(D3DDECL_END());
  return true;
}

}  // namespace

uint32_t D3DXGetFVFVertexSize(uint32_t fvf) {
  uint32_t position = fvf & D3DFVF_POSITION_MASK;
  uint32_t size = 0;
  // Unlike FvfElements, this also sizes pre-transformed XYZRHW positions.
  if (position == D3DFVF_XYZRHW || position == D3DFVF_XYZW) {
    size = 16;
  } else if (position == D3DFVF_XYZ) {
    size = 12;
  } else if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5) {
    // (position - XYZRHW) / 2 is the beta count: XYZB1 gives 1 and 16 bytes, XYZB5 gives 5 and 32
    // bytes.
    size = 12 + (position - D3DFVF_XYZRHW) / 2 * 4;  // one float per blend weight
  }
  if (fvf & D3DFVF_NORMAL) size += 12;
  if (fvf & D3DFVF_PSIZE) size += 4;
  if (fvf & D3DFVF_DIFFUSE) size += 4;
  if (fvf & D3DFVF_SPECULAR) size += 4;
  uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // Only the first 8 sets are sized, while FvfElements refuses a code with more.
  for (uint32_t set = 0; set < sets && set < 8; ++set) size += 4 * TexCoordComponents(fvf, set);
  return size;
}

std::shared_ptr<cVertexDeclaration> cVertexDeclaration::FromElements(const D3DVERTEXELEMENT9* elements) {
  if (elements == nullptr) return nullptr;
  auto declaration = std::make_shared<cVertexDeclaration>();
  for (size_t i = 0; i < kMaxElements; ++i) {
    // The end marker (stream 0xFF, type UNUSED) is stored too, so mElements stays a terminated
    // list. A declaration without a position slot is refused.
    if (elements[i].Stream == 0xFF && elements[i].Type == D3DDECLTYPE_UNUSED) {
      declaration->mElements.push_back(elements[i]);
      return declaration->HasSlot(kPositionSlot) ? declaration : nullptr;
    }
    if (!declaration->AddElement(elements[i])) return nullptr;
  }
  // No end marker was found within kMaxElements entries.
  return nullptr;
}

std::shared_ptr<cVertexDeclaration> cVertexDeclaration::FromFvf(uint32_t fvf) {
  std::vector<D3DVERTEXELEMENT9> elements;
  if (!FvfElements(fvf, elements)) return nullptr;
  // FvfElements always ends its list with D3DDECL_END, well within kMaxElements entries.
  return FromElements(elements.data());
}

bool cVertexDeclaration::AddElement(const D3DVERTEXELEMENT9& element) {
  cTypeInfo info;
  uint32_t slot;
  // Checked before the stream and type, so an out-of-range offset is always logged while the other
  // refusals are silent.
  if (element.Offset > kMostElementOffset) {
    PlatformLog(kPlatformError, kSource, 0, "vertex element at byte %u starts past byte %u",
                unsigned(element.Offset), unsigned(kMostElementOffset));
    return false;
  }
  if (element.Stream != 0 || !TypeInfo(element.Type, info)) return false;
  mElements.push_back(element);
  // mExtent is the byte past the furthest element; for example, a FLOAT3 at offset 12 makes it at
  // least 24.
  mExtent = std::max(mExtent, uint32_t(element.Offset) + info.size);
  if (!SlotOf(element, slot)) return true;  // inputs the fixed-function path never reads
  // A position other than 3 or 4 floats makes the whole declaration fail.
  if (slot == kPositionSlot && element.Type != D3DDECLTYPE_FLOAT3 && element.Type != D3DDECLTYPE_FLOAT4) return false;
  mAttributes.push_back({slot, info.components, info.glType, element.Offset, info.normalized});
  // Five numbers per read attribute, in order, so declarations with the same read attributes in
  // the same order get equal keys whatever their unread elements.
  const uint32_t fields[] = {slot, info.components, info.glType, element.Offset, info.normalized};
  for (const uint32_t field : fields) mSlotsKey += std::to_string(field) + ',';
  mSlotMask |= 1u << slot;
  return true;
}

uint64_t cVertexDeclaration::NextSerial() {
  // The atomic gives distinct serials across threads, starting at 1.
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

void cVertexDeclaration::ApplyFormatGl() const {
  for (const cAttribute& attribute : mAttributes) {
    glEnableVertexAttribArray(attribute.slot);
    // Unnormalized UBYTE4 data (blend indices) is set up as integer attributes; every other
    // attribute is float, with packed colours normalized to 0..1.
    if (attribute.glType == GL_UNSIGNED_BYTE && !attribute.normalized) {
      glVertexAttribIFormat(attribute.slot, GLint(attribute.components), attribute.glType, attribute.offset);
    } else {
      glVertexAttribFormat(attribute.slot, GLint(attribute.components), attribute.glType,
                           attribute.normalized ? GL_TRUE : GL_FALSE, attribute.offset);
    }
    // Every attribute reads through the one binding point kBufferBinding, in line with AddElement
    // accepting only stream 0.
    glVertexAttribBinding(attribute.slot, kBufferBinding);
  }
}
