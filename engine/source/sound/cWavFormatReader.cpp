#include "source/sound/cWavFormatReader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"

// Sections: the RIFF header, the chunk walk, the "fmt " chunk, the reader function, reading.

namespace {

constexpr const char* kLogFile = "source\\sound\\cWavFormatReader";
constexpr uint32_t kFirstChunkOffset = 12;
constexpr uint32_t kChunkHeaderSize = 8;
constexpr uint16_t kExtensibleTag = 0xFFFE;
constexpr uint32_t kExtensibleFormatSize = 40;
constexpr uint16_t kExtensibleExtraSize = 22;
constexpr uint32_t kExtraSizeOffset = 16;
constexpr uint32_t kSubFormatOffset = 24;
// The sub-format GUID of PCM in the extensible form.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A chunk's identifier and where its body lies in the window.
struct cChunk {
  char identifier[4];
  uint32_t offset;
  uint32_t size;
};

std::string Text(const char* format, uint32_t value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The identifier as the log shows it; bytes that are not printable become '?'.
std::string Identifier(const char (&identifier)[4]) {
  std::string text(identifier, 4);
  for (char& c : text) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return text;
}

bool SeekTo(cStream& stream, uint64_t offset) {
  if (offset > stream.Size() || offset > INT32_MAX) return false;
  stream.Seek(static_cast<int32_t>(offset), cStream::kBegin);
  return true;
}

bool ReadWord(cStream& stream, char (&word)[4]) { return stream.Read(word, 4) == 4; }

// ---- The RIFF header ----

bool IsWaveHeader(cStream& stream) {
  char identifier[4];
  char formType[4];
  uint32_t size = 0;
  stream.Seek(0, cStream::kBegin);
  return ReadWord(stream, identifier) && ReadUInt32(stream, size) && ReadWord(stream, formType) &&
         std::memcmp(identifier, "RIFF", 4) == 0 && std::memcmp(formType, "WAVE", 4) == 0;
}

// ---- The chunk walk ----

// The chunk at the offset, when its header is there whole.
std::optional<cChunk> ChunkAt(cStream& stream, uint64_t offset) {
  cChunk chunk{};
  if (!SeekTo(stream, offset) || !ReadWord(stream, chunk.identifier) || !ReadUInt32(stream, chunk.size)) {
    return std::nullopt;
  }
  chunk.offset = static_cast<uint32_t>(offset + kChunkHeaderSize);
  return chunk;
}

// Follows the chunk list from the first chunk on, each chunk padded to an even size, until both
// the "fmt " and the "data" chunk are found. The reason for a refusal, or empty. A chunk walked
// over that runs past the end of the file is a damaged file; bytes after the data are not read.
std::string WalkChunks(cStream& stream, std::optional<cChunk>& format, std::optional<cChunk>& data) {
  const uint64_t end = stream.Size();
  for (uint64_t offset = kFirstChunkOffset; !(format && data);) {
    const std::optional<cChunk> chunk = ChunkAt(stream, offset);
    if (!chunk) break;
    if (uint64_t{chunk->offset} + chunk->size > end) {
      return "the \"" + Identifier(chunk->identifier) + "\" chunk runs past the end of the file";
    }
    if (std::memcmp(chunk->identifier, "fmt ", 4) == 0 && !format) format = chunk;
    if (std::memcmp(chunk->identifier, "data", 4) == 0 && !data) data = chunk;
    offset = uint64_t{chunk->offset} + chunk->size + (chunk->size & 1);
  }
  if (!format) return "no \"fmt \" chunk";
  if (!data) return "no \"data\" chunk";
  return {};
}

// ---- The "fmt " chunk ----

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
uint32_t Little32(const uint8_t* bytes) { return Little16(bytes) | uint32_t{Little16(bytes + 2)} << 16; }

// The plain 16-byte form, or the 40-byte extensible form whose PCM sub-format is the same sound
// as the plain PCM form. The reason for a refusal, or empty.
std::string ReadFormat(cStream& stream, const cChunk& chunk, cWaveFormat& format) {
  if (chunk.size != cWaveFormat::kStoredSize && chunk.size != kExtensibleFormatSize) {
    return Text("a format chunk of %u bytes (16, or 40 in the extensible form, are read)", chunk.size);
  }
  uint8_t bytes[kExtensibleFormatSize];
  if (!SeekTo(stream, chunk.offset) || stream.Read(bytes, chunk.size) != chunk.size) return "the format is cut short";
  format.formatTag = Little16(bytes);
  format.channels = Little16(bytes + 2);
  format.samplesPerSecond = Little32(bytes + 4);
  format.averageBytesPerSecond = Little32(bytes + 8);
  format.blockAlign = Little16(bytes + 12);
  format.bitsPerSample = Little16(bytes + 14);
  const bool extensible = format.formatTag == kExtensibleTag;
  if (extensible != (chunk.size == kExtensibleFormatSize)) {
    return Text("a format chunk of %u bytes", chunk.size) + Text(" for format tag 0x%04X", format.formatTag);
  }
  if (!extensible) return {};
  if (Little16(bytes + kExtraSizeOffset) < kExtensibleExtraSize) return "an extensible format without its extra bytes";
  if (std::memcmp(bytes + kSubFormatOffset, kPcmSubFormat, sizeof kPcmSubFormat) != 0) {
    return Text("an extensible format whose sub-format (0x%04X) is not PCM", Little16(bytes + kSubFormatOffset));
  }
  format.formatTag = cWaveFormat::kPcm;
  return {};
}

std::string ReadLayoutOrReason(cStream& stream, cWavFormatReader::cLayout& layout) {
  std::optional<cChunk> format;
  std::optional<cChunk> data;
  std::string reason = WalkChunks(stream, format, data);
  if (reason.empty()) reason = ReadFormat(stream, *format, layout.format);
  if (reason.empty()) reason = layout.format.UnplayableReason();
  if (!reason.empty()) return reason;
  layout.dataStart = data->offset;
  layout.dataSize = data->size;
  return {};
}

}  // namespace

// ---- The reader function ----

std::optional<cWavFormatReader::cLayout> cWavFormatReader::ReadLayout(cStream& stream, const std::string& name) {
  if (!IsWaveHeader(stream)) return std::nullopt;
  cLayout layout;
  const std::string reason = ReadLayoutOrReason(stream, layout);
  if (reason.empty()) return layout;
  LogAt(cLog::kError, kLogFile, 0, "WAVE file %s refused: %s", name.c_str(), reason.c_str());
  return std::nullopt;
}

std::unique_ptr<cSoundDecoder> cWavFormatReader::Create(std::unique_ptr<cStream>& stream, const std::string& name) {
  const uint32_t start = stream->Seek(0, cStream::kCurrent);
  cSubStream window(*stream, start, stream->Size() - std::min(start, stream->Size()));
  const std::optional<cLayout> layout = ReadLayout(window, name);
  if (!layout) return nullptr;
  return std::unique_ptr<cSoundDecoder>(new cWavFormatReader(std::move(stream), start, *layout));
}

cWavFormatReader::cWavFormatReader(std::unique_ptr<cStream> source, uint32_t windowStart, const cLayout& layout)
    : cSoundDecoder(std::move(source), layout.dataStart),
      mLayout(layout),
      mWindow(Source(), windowStart, Source().Size() - windowStart) {}

// ---- Reading ----

float cWavFormatReader::Duration() {
  return static_cast<float>(mLayout.dataSize) /
         static_cast<float>(uint32_t{mLayout.format.blockAlign} * mLayout.format.samplesPerSecond);
}

void cWavFormatReader::SeekToSample(cSoundCursor& cursor, uint64_t frame) {
  cSoundDecoder::SeekToSample(cursor, mLayout.dataStart + frame * mLayout.format.blockAlign);
}

void cWavFormatReader::SeekWindow(uint64_t position) {
  mWindow.Seek(static_cast<int32_t>(std::min<uint64_t>(position, mWindow.Size())), cStream::kBegin);
}

// Ends at the data end unless the cursor loops. A source that ends before the data end, and a
// loop over empty data, end the read and finish the cursor rather than retry forever.
uint32_t cWavFormatReader::Read(cSoundCursor& cursor, void* buffer, uint32_t count) {
  cAutoLock lock(mLock);
  auto* bytes = static_cast<uint8_t*>(buffer);
  SeekWindow(cursor.position);
  uint64_t position = mWindow.Seek(0, cStream::kCurrent);
  uint32_t delivered = 0;
  while (delivered < count) {
    const uint64_t available = std::min<uint64_t>(count - delivered, DataEnd() - std::min(position, DataEnd()));
    if (available > 0) {
      const uint32_t read = mWindow.Read(bytes + delivered, static_cast<uint32_t>(available));
      if (read == 0) {
        cursor.finished = true;
        break;
      }
      delivered += read;
      position += read;
      continue;
    }
    if (!cursor.loop) break;
    if (mLayout.dataSize == 0) {
      cursor.finished = true;
      break;
    }
    position = mLayout.dataStart;
    SeekWindow(position);
  }
  cursor.position = position;
  if (!cursor.loop && position >= DataEnd()) cursor.finished = true;
  return delivered;
}
