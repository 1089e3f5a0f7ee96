/*
 * Reads BMP files into 32-bit pixels with alpha in the top byte, then red, green and blue.
 * ParseBmp builds a cBmpLayout from the bytes in a fixed order: geometry, masks, pixel offset,
 * palette. Each public function reparses the bytes and keeps no state between calls. ReadBmpHeader
 * walks an RLE file's codes without rows to learn whether they cover every pixel. BmpFitsBytes
 * bounds the pixel data against the bytes left, and DecodeBmp writes either the plain rows or the
 * RLE runs into the caller's rows.
 */
#include "platform/image/BmpDecoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// --- Header ------------------------------------------------------------------------------------

constexpr size_t kFileHeaderSize = 14;
// The file header's field holding where the pixel data starts, counted from the first byte of the
// file.
constexpr size_t kPixelOffsetAt = 10;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr uint32_t kCoreHeaderSize = 12, kInfoHeaderSize = 40;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// A code of two bytes writes at most 255 pixels; deltas and an early end leave pixels unwritten
// at no cost, but a file that claims more pixels than this per byte of codes is taken as damaged.
constexpr uint64_t kMaxRlePixelsPerByte = 1024;

// Filled only by ParseBmp. height is always positive, and topDown records whether the stored
// height was negative.
struct cBmpLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  bool topDown = false;
  uint32_t bits = 0;
  uint32_t compression = kRgb;
  // An alpha mask of 0 means the pixels are opaque.
  std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
  // Holds 256 entries so that any 8-bit index stays in range; entries the file does not supply
  // stay opaque black.
  std::array<uint32_t, 256> palette{};
  size_t pixelOffset = 0;

  bool IsRle() const { return compression == kRle8 || compression == kRle4; }
  // Rows are padded to whole 32-bit words. For example, width 5 at 24 bits is 120 bits, (120 + 31)
  // / 32 = 4 words, so 16 bytes. The 64-bit sum cannot overflow.
  uint64_t RowBytes() const { return (uint64_t(width) * bits + 31) / 32 * 4; }
};

// Little-endian. The caller must make sure that the bytes at and after at exist.
uint32_t Read16(const uint8_t* bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

uint32_t Read32(const uint8_t* bytes, size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

// vsnprintf cuts the text at 159 characters. Returning false lets a caller write "return
// Refuse(...)".
__attribute__((format(printf, 2, 3))) bool Refuse(std::string& reason, const char* format, ...) {
  char text[160];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  reason = text;
  return false;
}

bool IsKnownHeaderSize(uint32_t size) {
  for (uint32_t known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    if (size == known) return true;
  }
  return false;
}

bool BitsSuitCompression(uint32_t bits, uint32_t compression) {
  switch (compression) {
    case kRgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
      return bits == 8;
    case kRle4:
      return bits == 4;
    default:
      return bits == 16 || bits == 32;
  }
}

// Size, bit depth and compression from the information header (or the OS/2 core header).
bool ReadGeometry(const uint8_t* bytes, uint32_t headerSize, cBmpLayout& layout, std::string& reason) {
  // The core header's 16-bit sides are unsigned, so such a file is never top-down and keeps
  // compression kRgb. A zero side is caught below.
  if (headerSize == kCoreHeaderSize) {
    layout.width = Read16(bytes, 18);
    layout.height = Read16(bytes, 20);
    layout.bits = Read16(bytes, 24);
  } else {
    // Offsets 18 and 22 lie just past the header's size field. INT32_MIN is refused because
    // negating it overflows.
    const auto width = int32_t(Read32(bytes, 18)), height = int32_t(Read32(bytes, 22));
    if (width <= 0 || height == 0 || height == INT32_MIN)
      return Refuse(reason, "size %d x %d", width, height);
    layout.width = uint32_t(width);
    layout.topDown = height < 0;
    layout.height = uint32_t(height < 0 ? -height : height);
    layout.bits = Read16(bytes, 28);
    // Of the accepted sizes, only the 16-byte OS/2 header is too short to hold the compression
    // field, so it reads as kRgb.
    layout.compression = headerSize >= 20 ? Read32(bytes, 30) : kRgb;
  }
  if (layout.width == 0 || layout.height == 0)
    return Refuse(reason, "size %u x %u", layout.width, layout.height);
  // Only the 64-byte OS/2 header can reach this check, because a 16-byte one always has kRgb.
  const bool os2 = headerSize == 16 || headerSize == 64;
  if (os2 && (layout.compression == 3 || layout.compression == 4)) {
    return Refuse(reason, "OS/2 compression %u (Huffman or RLE24) is not read", layout.compression);
  }
  const bool known = layout.compression <= kBitFields || layout.compression == kAlphaBitFields;
  if (!known) return Refuse(reason, "compression %u is not read", layout.compression);
  if (!BitsSuitCompression(layout.bits, layout.compression)) {
    return Refuse(reason, "%u bits per pixel with compression %u are not read", layout.bits,
                  layout.compression);
  }
  // Refused because WalkRle only moves rows upward from the bottom row.
  if (layout.topDown && layout.IsRle()) return Refuse(reason, "top-down rows cannot be RLE coded");
  return true;
}

// The channel masks: inside headers larger than 40 bytes (the alpha one from 56 bytes on), after a
// 40-byte header (where `at` moves past them), or the fixed ones of plain 16- and 32-bit pixels,
// which have no alpha.
bool ReadMasks(const uint8_t* bytes, size_t size, uint32_t headerSize, size_t& at, cBmpLayout& layout,
               std::string& reason) {
  if (layout.compression == kBitFields || layout.compression == kAlphaBitFields) {
    // A 40-byte header carries no masks of its own. For it, count depends on the compression, and
    // the masks follow the header in the file.
    size_t count = headerSize >= 56 ? 4 : 3;
    if (headerSize == kInfoHeaderSize) {
      count = layout.compression == kAlphaBitFields ? 4 : 3;
      // at is 54 here, and ParseBmp has already checked that 40 + 14 bytes exist, so the
      // subtraction cannot wrap.
      if (size - at < count * 4) return Refuse(reason, "bit masks are cut short");
      at += count * 4;
    }
    // The masks sit at the same place in the file whichever case applies, just past 40 header
    // bytes.
    for (size_t i = 0; i < count; ++i)
      layout.masks[i] = Read32(bytes, kFileHeaderSize + kInfoHeaderSize + 4 * i);
  } else if (layout.bits == 16) {
    // The 5-5-5 layout; the top bit is unused.
    layout.masks = {0x7C00u, 0x3E0u, 0x1Fu, 0};
  } else if (layout.bits == 32) {
    // The fourth byte is ignored, so the pixels come out opaque.
    layout.masks = {0xFF0000u, 0xFF00u, 0xFFu, 0};
  }
  return true;
}

// As many entries as the bit depth allows (or the header's count, if smaller) and the bytes
// before the pixels hold; indices past them read as black.
bool ReadPalette(const uint8_t* bytes, uint32_t headerSize, size_t at, cBmpLayout& layout,
                 std::string& reason) {
  // Filled first, so indices past the entries read below come out as opaque black.
  layout.palette.fill(kOpaqueBlack);
  if (layout.bits > 8) return true;
  const bool core = headerSize == kCoreHeaderSize;
  const size_t entrySize = core ? 3 : 4;
  // The colour-count field sits 32 bytes into the header and exists only in headers of 36 bytes or
  // more. A count of 0 means as many entries as the bit depth allows.
  const uint32_t listed = !core && headerSize >= 36 ? Read32(bytes, 46) : 0;
  const size_t allowed = size_t(1) << layout.bits;
  const size_t wanted = listed == 0 ? allowed : std::min<size_t>(listed, allowed);
  // ParseBmp guarantees pixelOffset >= at. For example, 8 bits, a 40-byte header and pixel offset
  // 1078 give (1078 - 54) / 4 = 256 entries.
  const size_t count = std::min(wanted, (layout.pixelOffset - at) / entrySize);
  if (count == 0) return Refuse(reason, "%u-bit pixels have no palette", layout.bits);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + at + i * entrySize;
    // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped.
    layout.palette[i] = kOpaqueBlack | uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
  }
  return true;
}

bool ParseBmp(const uint8_t* bytes, size_t size, cBmpLayout& layout, std::string& reason) {
  layout = cBmpLayout();
  // 18 bytes are the least needed to read the information header's size at offset 14.
  if (bytes == nullptr || size < kFileHeaderSize + 4) return Refuse(reason, "file header is cut short");
  const uint32_t headerSize = Read32(bytes, kFileHeaderSize);
  if (!IsKnownHeaderSize(headerSize))
    return Refuse(reason, "information header of %u bytes is unknown", headerSize);
  // Written as a subtraction so that a large header size cannot overflow the sum.
  if (headerSize > size - kFileHeaderSize) return Refuse(reason, "information header is cut short");
  if (!ReadGeometry(bytes, headerSize, layout, reason)) return false;
  size_t at = kFileHeaderSize + headerSize;
  if (!ReadMasks(bytes, size, headerSize, at, layout, reason)) return false;
  // Read after ReadMasks, because at must already include masks that follow a 40-byte header.
  layout.pixelOffset = Read32(bytes, kPixelOffsetAt);
  if (layout.pixelOffset < at)
    return Refuse(reason, "pixel offset %zu lies inside the headers", layout.pixelOffset);
  // An offset below size leaves at least one byte of pixel data, which the length in WalkRle
  // relies on.
  if (layout.pixelOffset >= size)
    return Refuse(reason, "pixel offset %zu lies past the end", layout.pixelOffset);
  return ReadPalette(bytes, headerSize, at, layout, reason);
}

// --- Pixels ------------------------------------------------------------------------------------

uint32_t Channel(uint32_t value, uint32_t mask) {
  // Scales the masked field to 0..255, rounded. For example, mask 0x7C00 gives shift 10 and
  // maximum 31, so a field of 16 becomes (16 * 255 + 15) / 31 = 132.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint64_t maximum = mask >> shift;
  return uint32_t((uint64_t((value & mask) >> shift) * 255 + maximum / 2) / maximum);
}

uint32_t MaskedPixel(uint32_t value, const std::array<uint32_t, 4>& masks) {
  // Without an alpha mask the pixel is opaque.
  const uint32_t alpha = masks[3] != 0 ? Channel(value, masks[3]) : 255;
  return alpha << 24 | Channel(value, masks[0]) << 16 | Channel(value, masks[1]) << 8 |
         Channel(value, masks[2]);
}

// Packed indices take the high bits first. The default case serves 32 bits, the only depth left
// after BitsSuitCompression.
uint32_t PlainPixel(const cBmpLayout& layout, const uint8_t* row, uint32_t x) {
  switch (layout.bits) {
    case 1:
      return layout.palette[row[x / 8] >> (7 - x % 8) & 1];
    case 4:
      return layout.palette[row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF];
    case 8:
      return layout.palette[row[x]];
    case 16:
      return MaskedPixel(Read16(row, size_t(x) * 2), layout.masks);
    case 24: {
      const uint8_t* pixel = row + size_t(x) * 3;
      return kOpaqueBlack | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
    }
    default:
      return MaskedPixel(Read32(row, size_t(x) * 4), layout.masks);
  }
}

void Put(const cImageRows& rows, uint32_t x, uint32_t y, uint32_t pixel) {
  // memcpy stores the word in native byte order whatever the row's alignment.
  std::memcpy(rows.Row(y) + size_t(x) * 4, &pixel, 4);
}

// DecodeBmp has already checked that all rows fit the bytes after the pixel offset.
void DecodePlainRows(const uint8_t* bytes, const cBmpLayout& layout, const cImageRows& rows) {
  const uint64_t rowBytes = layout.RowBytes();
  for (uint32_t stored = 0; stored < layout.height; ++stored) {
    const uint8_t* row = bytes + layout.pixelOffset + stored * rowBytes;
    // Bottom-up files store the last image row first.
    const uint32_t y = layout.topDown ? stored : layout.height - 1 - stored;
    for (uint32_t x = 0; x < layout.width; ++x) Put(rows, x, y, PlainPixel(layout, row, x));
  }
}

// --- RLE codes ---------------------------------------------------------------------------------

// Walks the codes of an RLE file (rows bottom-up), writing palette colours into the rows when
// given, and counts the pixels they write. Positions only move on, so no pixel is written twice.
bool WalkRle(const uint8_t* bytes, size_t size, const cBmpLayout& layout, const cImageRows* rows,
             uint64_t& written, std::string& reason) {
  const uint8_t* codes = bytes + layout.pixelOffset;
  const size_t length = size - layout.pixelOffset;
  const bool nibbles = layout.compression == kRle4;
  // The i-th index of packed bytes: RLE4 packs two, the high nibble first.
  const auto indexAt = [nibbles](const uint8_t* packed, uint32_t i) {
    return nibbles ? uint32_t(packed[i / 2] >> (i % 2 == 0 ? 4 : 0) & 0xF) : uint32_t(packed[i]);
  };
  uint32_t x = 0, row = 0;
  size_t at = 0;
  written = 0;
  // Every code takes two bytes, so a single trailing byte ends the walk.
  while (length - at >= 2) {
    const uint32_t count = codes[at], value = codes[at + 1];
    at += 2;
    // Counts 0 with values 0, 1 and 2 are the escapes handled below.
    if (count > 0 || value > 2) {
      // A run of one index (two alternating ones in RLE4), or an absolute run of indices.
      const bool absolute = count == 0;
      const uint32_t pixels = absolute ? value : count;
      // An RLE4 absolute run of 5 pixels takes 3 index bytes and is padded to 4.
      const size_t indexBytes = !absolute ? 0 : nibbles ? (pixels + 1) / 2 : pixels;
      // An absolute run cut short stops the walk; the end check below then decides the result.
      if (length - at < indexBytes) break;
      if (row >= layout.height) return Refuse(reason, "RLE run past the last row");
      // x never passes width, so the subtraction cannot wrap.
      if (pixels > layout.width - x) {
        return Refuse(reason, "RLE run of %u pixels past the right edge of row %u", pixels, row);
      }
      for (uint32_t i = 0; rows != nullptr && i < pixels; ++i) {
        // An RLE4 run alternates the value's two nibbles. For example, count 5 with value 0x12
        // gives 1, 2, 1, 2, 1.
        const uint32_t runIndex = !nibbles ? value : i % 2 == 0 ? value >> 4 : value & 0xF;
        const uint32_t index = absolute ? indexAt(&codes[at], i) : runIndex;
        Put(*rows, x + i, layout.height - 1 - row, layout.palette[index]);
      }
      x += pixels;
      written += pixels;
      // Absolute runs are padded to a whole number of 16-bit words.
      at = std::min(length, at + indexBytes + indexBytes % 2);
    } else if (value == 0) {  // end of the row
      // row may reach height after the last row ends, but no further.
      if (row >= layout.height) return Refuse(reason, "RLE rows past the last row");
      x = 0;
      ++row;
    } else if (value == 1) {  // end of the picture
      return true;
    } else {  // a move right and up
      if (length - at < 2) break;
      const uint32_t right = codes[at], up = codes[at + 1];
      at += 2;
      if (right > layout.width - x) return Refuse(reason, "RLE delta past the right edge of row %u", row);
      // Moving up to row == height is allowed; any run written there is refused.
      if (row + up > layout.height) return Refuse(reason, "RLE delta past the last row");
      x += right;
      row += up;
    }
  }
  // Coders that end every row may leave the end code out.
  if (row >= layout.height) return true;
  return Refuse(reason, "RLE data is cut short before its end code");
}

}  // namespace

bool ReadBmpHeader(const uint8_t* bytes, size_t size, cImageHeader& header, std::string& reason) {
  // The header is reset first, so a refused file leaves no earlier values behind.
  header = cImageHeader();
  cBmpLayout layout;
  if (!ParseBmp(bytes, size, layout, reason)) return false;
  bool everyPixelWritten = true;
  if (layout.IsRle()) {
    uint64_t written = 0;
    if (!WalkRle(bytes, size, layout, nullptr, written, reason)) return false;
    // Counting works because positions only move forward and no pixel is written twice.
    everyPixelWritten = written == uint64_t(layout.width) * layout.height;
  }
  header.width = layout.width;
  header.height = layout.height;
  header.hasAlpha = layout.masks[3] != 0 || !everyPixelWritten;
  return true;
}

// The header argument is unused; the layout comes from the bytes again.
bool BmpFitsBytes(const uint8_t* bytes, size_t size, const cImageHeader&, std::string& reason) {
  cBmpLayout layout;
  if (!ParseBmp(bytes, size, layout, reason)) return false;
  const uint64_t pixels = uint64_t(layout.width) * layout.height, left = size - layout.pixelOffset;
  if (layout.IsRle()) {
    // For example, 100 bytes of codes can claim up to 102,400 pixels.
    if (pixels <= left * kMaxRlePixelsPerByte) return true;
    return Refuse(reason, "RLE codes of %llu bytes cannot cover %u x %u pixels", (unsigned long long)left,
                  layout.width, layout.height);
  }
  const uint64_t rowBytes = layout.RowBytes();
  if (rowBytes * layout.height <= left) return true;
  return Refuse(reason, "%u rows of %llu bytes do not fit the %llu bytes after the pixel offset",
                layout.height, (unsigned long long)rowBytes, (unsigned long long)left);
}

// The header must be the one ReadBmpHeader gave for these same bytes; the size check below
// enforces this.
bool DecodeBmp(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
               std::string& reason) {
  cBmpLayout layout;
  if (!ParseBmp(bytes, size, layout, reason)) return false;
  if (layout.width != header.width || layout.height != header.height)
    return Refuse(reason, "size differs from the header's");
  if (!layout.IsRle()) {
    if (layout.RowBytes() * layout.height > size - layout.pixelOffset)
      return Refuse(reason, "rows are cut short");
    DecodePlainRows(bytes, layout, rows);
    return true;
  }
  // Pixels the codes skip stay transparent black.
  for (uint32_t y = 0; y < layout.height; ++y) std::memset(rows.Row(y), 0, size_t(layout.width) * 4);
  uint64_t written = 0;
  return WalkRle(bytes, size, layout, &rows, written, reason);
}
