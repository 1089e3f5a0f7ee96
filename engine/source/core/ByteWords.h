#pragma once
// Tests eight bytes of text at once for given byte values, for the scans that run over every byte
// of a document: a word is loaded from unaligned text and compared with all its bytes together.

#include <bit>
#include <cstdint>
#include <cstring>

constexpr size_t kByteWordSize = sizeof(uint64_t);

// The eight bytes from at, which must all lie inside the text.
inline uint64_t LoadByteWord(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, kByteWordSize);
  return word;
}

constexpr uint64_t EveryByte(unsigned char c) { return 0x0101010101010101ull * c; }

// The high bit of each zero byte of the word is set. Bytes above the first zero byte may be
// flagged wrongly (a borrow runs on from it), so only the lowest flag, and whether there is any,
// can be trusted.
constexpr uint64_t ZeroByteFlags(uint64_t word) { return (word - EveryByte(1)) & ~word & EveryByte(0x80); }

// Flags the bytes of the word equal to c, with the same limits.
constexpr uint64_t EqualByteFlags(uint64_t word, unsigned char c) { return ZeroByteFlags(word ^ EveryByte(c)); }

// The index in the text of the byte of the lowest flag; the text's first byte is the word's lowest
// on this little-endian target.
inline size_t FirstFlaggedByte(uint64_t flags) { return static_cast<size_t>(std::countr_zero(flags)) / 8; }

static_assert(std::endian::native == std::endian::little, "byte words are read low byte first");
