#pragma once
// A vertex layout, from a list of Direct3D 9 vertex elements or from a flexible vertex format
// code: which inputs a vertex has and where they lie, and how they feed the GL attribute slots
// (0 position, 1 normal, 2 diffuse, 3 specular, 4-11 texture sets 0-7, 12 blend weights,
// 13 blend indices).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/D3dTypes.h"

// Bytes per vertex of a flexible vertex format (0 for a code without a position).
uint32_t D3DXGetFVFVertexSize(uint32_t fvf);

class cVertexDeclaration {
 public:
  // The farthest into a vertex an element may start: the least that every GL context takes (a
  // Direct3D 9 device's vertices are not that long either).
  static constexpr uint32_t kMostElementOffset = 2047;
  // The vertex buffer binding every slot reads from.
  static constexpr uint32_t kBufferBinding = 0;
  static constexpr uint32_t kPositionSlot = 0, kNormalSlot = 1, kDiffuseSlot = 2, kSpecularSlot = 3,
                            kTexCoordSlot = 4, kBlendWeightSlot = 12, kBlendIndexSlot = 13, kSlotCount = 14;

  // Null for a list without an end marker within 64 entries, a second stream, an unknown type, an
  // element starting past kMostElementOffset, or a position that is not a plain 3-D or 4-D one
  // (pre-transformed positions are not drawn).
  static std::shared_ptr<cVertexDeclaration> FromElements(const D3DVERTEXELEMENT9* elements);
  static std::shared_ptr<cVertexDeclaration> FromFvf(uint32_t fvf);

  const std::vector<D3DVERTEXELEMENT9>& Elements() const { return mElements; }
  bool HasSlot(uint32_t slot) const { return (mSlotMask & 1u << slot) != 0; }
  bool HasTexCoord(uint32_t set) const { return set < 8 && HasSlot(kTexCoordSlot + set); }
  // Bytes of a vertex that the elements reach: a buffer must hold this much past its last vertex.
  uint32_t Extent() const { return mExtent; }

  // Tells this layout apart from every other one made in the process, even at a re-used address.
  uint64_t Serial() const { return mSerial; }
  // Equal for layouts that feed the attribute slots alike, which can share one vertex array.
  const std::string& SlotsKey() const { return mSlotsKey; }

  // Describes the layout's inputs to the GL attribute slots of the bound vertex array, a new one
  // (every slot disabled), all read from buffer binding kBufferBinding, so that a draw from
  // another buffer of the same layout only binds that buffer. GL thread only.
  void ApplyFormatGl() const;

 private:
  struct cAttribute {
    uint32_t slot, components, glType, offset;
    bool normalized;
  };

  bool AddElement(const D3DVERTEXELEMENT9& element);

  std::vector<D3DVERTEXELEMENT9> mElements;
  std::vector<cAttribute> mAttributes;
  uint32_t mSlotMask = 0;
  uint32_t mExtent = 0;
  std::string mSlotsKey;
  uint64_t mSerial = NextSerial();

  static uint64_t NextSerial();
};
