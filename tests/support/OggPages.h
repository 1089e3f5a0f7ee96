#pragma once
// Ogg page framing for the sound fixtures and the Ogg fuzz harness: where whole pages lie in a
// byte string, and their checksums recomputed so that a changed byte reaches the decoder instead
// of failing the page check. Header-only over libogg, so harnesses use it without the test
// support library.

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ogg_page_layout {
constexpr size_t kHeaderSize = 27;
constexpr size_t kSegmentCountOffset = 26;
}  // namespace ogg_page_layout

// The length of the whole page that starts at the offset, or 0 when none does.
inline size_t OggPageLengthAt(const uint8_t* data, size_t size, size_t at) {
  using namespace ogg_page_layout;
  if (at > size || size - at < kHeaderSize || std::memcmp(data + at, "OggS", 4) != 0) return 0;
  const size_t segments = data[at + kSegmentCountOffset];
  size_t length = kHeaderSize + segments;
  if (size - at < length) return 0;
  for (size_t i = 0; i < segments; ++i) length += data[at + kHeaderSize + i];
  return size - at < length ? 0 : length;
}

// Recomputes the checksum of every whole page, wherever it starts.
inline void ResealOggPages(uint8_t* data, size_t size) {
  for (size_t at = 0; at < size;) {
    const size_t length = OggPageLengthAt(data, size, at);
    if (length == 0) {
      ++at;
      continue;
    }
    const size_t headerLength = ogg_page_layout::kHeaderSize + data[at + ogg_page_layout::kSegmentCountOffset];
    ogg_page page;
    page.header = data + at;
    page.header_len = static_cast<long>(headerLength);
    page.body = data + at + headerLength;
    page.body_len = static_cast<long>(length - headerLength);
    ogg_page_checksum_set(&page);
    at += length;
  }
}
