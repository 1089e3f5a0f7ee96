#include "source/sound/cWavFormatReader.h"

#include <algorithm>
#include <cstring>

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"

namespace {

constexpr const char* kLogFile = "source\\sound\\cWavFormatReader";
constexpr uint32_t kFormTypeOffset = 8;

struct cChunk {
  uint32_t size;
  uint32_t dataOffset;
};

bool ReadWord(cStream& stream, char (&word)[4]) { return stream.Read(word, 4) == 4; }

bool IsWaveHeader(cStream& stream) {
  char identifier[4];
  char formType[4];
  uint32_t size = 0;
  stream.Seek(0, cStream::kBegin);
  return ReadWord(stream, identifier) && ReadUInt32(stream, size) && ReadWord(stream, formType) &&
         std::memcmp(identifier, "RIFF", 4) == 0 && std::memcmp(formType, "WAVE", 4) == 0;
}

// Chunks are found by reading 4-byte words from the form type on until one is the identifier,
// not by following chunk sizes; so an identifier is found only at a multiple of 4.
std::optional<cChunk> FindChunk(cStream& stream, const char* identifier) {
  stream.Seek(kFormTypeOffset, cStream::kBegin);
  char word[4];
  while (ReadWord(stream, word)) {
    if (std::memcmp(word, identifier, 4) != 0) continue;
    cChunk chunk{};
    if (!ReadUInt32(stream, chunk.size)) return std::nullopt;
    chunk.dataOffset = stream.Seek(0, cStream::kCurrent);
    return chunk;
  }
  return std::nullopt;
}

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
uint32_t Little32(const uint8_t* bytes) { return Little16(bytes) | uint32_t{Little16(bytes + 2)} << 16; }

// The "fmt " chunk: at most the 16 bytes up to bits per sample, which must all be there.
std::optional<cWaveFormat> ReadFormat(cStream& stream) {
  const std::optional<cChunk> chunk = FindChunk(stream, "fmt ");
  if (!chunk || chunk->size > cWaveFormat::kStoredSize) return std::nullopt;
  uint8_t bytes[cWaveFormat::kStoredSize];
  if (stream.Read(bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  cWaveFormat format;
  format.formatTag = Little16(bytes);
  format.channels = Little16(bytes + 2);
  format.samplesPerSecond = Little32(bytes + 4);
  format.averageBytesPerSecond = Little32(bytes + 8);
  format.blockAlign = Little16(bytes + 12);
  format.bitsPerSample = Little16(bytes + 14);
  return format;
}

}  // namespace

std::optional<cWavFormatReader::cLayout> cWavFormatReader::ReadLayout(cStream& stream) {
  if (!IsWaveHeader(stream)) return std::nullopt;
  const std::optional<cWaveFormat> format = ReadFormat(stream);
  if (!format) return std::nullopt;
  if (!format->IsPlayablePcm()) {
    LogAt(cLog::kError, kLogFile, 0,
          "unsupported WAVE format: tag %u, %u channels, %u bits, %u Hz, block %u, %u bytes per second",
          format->formatTag, format->channels, format->bitsPerSample, format->samplesPerSecond,
          format->blockAlign, format->averageBytesPerSecond);
    return std::nullopt;
  }
  const std::optional<cChunk> data = FindChunk(stream, "data");
  if (!data) {
    LogAt(cLog::kError, kLogFile, 0, "WAVE file without a \"data\" chunk");
    return std::nullopt;
  }
  return cLayout{*format, data->dataOffset, data->size};
}

std::unique_ptr<cSoundDecoder> cWavFormatReader::Create(std::unique_ptr<cStream>& stream) {
  const uint32_t start = stream->Seek(0, cStream::kCurrent);
  cSubStream window(*stream, start, stream->Size() - std::min(start, stream->Size()));
  const std::optional<cLayout> layout = ReadLayout(window);
  if (!layout) return nullptr;
  return std::unique_ptr<cSoundDecoder>(new cWavFormatReader(std::move(stream), start, *layout));
}

cWavFormatReader::cWavFormatReader(std::unique_ptr<cStream> source, uint32_t windowStart, const cLayout& layout)
    : cSoundDecoder(std::move(source), layout.dataStart),
      mLayout(layout),
      mWindow(Source(), windowStart, Source().Size() - windowStart) {}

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

// Ends at the data end unless the cursor loops. A source that ends before the declared data
// size, and a loop over empty data, end the read and finish the cursor rather than retry forever.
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
