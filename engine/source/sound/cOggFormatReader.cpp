#include "source/sound/cOggFormatReader.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "source/core/cLog.h"

namespace {

constexpr const char* kLogFile = "source\\sound\\cOggFormatReader";
// The format record of Ogg Vorbis sounds states this extra size, though it carries no extra bytes.
constexpr uint16_t kOggExtraSize = 18;

cStream& StreamOf(void* source) { return *static_cast<cStream*>(source); }

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  const size_t bytes = std::min<size_t>(size * count, UINT32_MAX);
  return StreamOf(source).Read(buffer, static_cast<uint32_t>(bytes));
}

// Returns the new position, which is never -1, the failure vorbisfile looks for.
int SeekCallback(void* source, ogg_int64_t offset, int origin) {
  const int engineOrigin = origin == SEEK_CUR ? cStream::kCurrent : origin == SEEK_END ? cStream::kEnd : cStream::kBegin;
  const ogg_int64_t clamped = std::clamp<ogg_int64_t>(offset, INT32_MIN, INT32_MAX);
  return static_cast<int>(StreamOf(source).Seek(static_cast<int32_t>(clamped), engineOrigin) & INT_MAX);
}

// The decoder owns the stream; vorbisfile must not close it.
int CloseCallback(void*) { return 0; }

long TellCallback(void* source) { return StreamOf(source).Seek(0, cStream::kCurrent); }

constexpr ov_callbacks kCallbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};

}  // namespace

bool cOggFormatReader::Open(cStream& stream, OggVorbis_File& file) {
  return ov_open_callbacks(&stream, &file, nullptr, 0, kCallbacks) >= 0;
}

// vorbisfile seeks over the whole stream it is given, so it gets a window that starts at the
// stream's position: a page before the sound would otherwise be taken for part of it.
std::unique_ptr<cSoundDecoder> cOggFormatReader::Create(std::unique_ptr<cStream>& stream, const std::string& name) {
  const uint32_t start = stream->Seek(0, cStream::kCurrent);
  auto window = std::make_unique<cSubStream>(*stream, start, stream->Size() - std::min(start, stream->Size()));
  auto file = std::make_unique<OggVorbis_File>();
  // A probe first; the decoder then reads from a fresh open at the same place.
  if (!Open(*window, *file)) return nullptr;
  window->Seek(0, cStream::kBegin);
  ov_clear(file.get());
  if (!Open(*window, *file)) return nullptr;
  const vorbis_info* info = ov_info(file.get(), -1);
  cWaveFormat format;
  format.formatTag = cWaveFormat::kPcm;
  format.channels = static_cast<uint16_t>(std::clamp(info->channels, 0, 0xFFFF));
  format.samplesPerSecond = static_cast<uint32_t>(std::clamp<long>(info->rate, 0, UINT32_MAX));
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<uint16_t>(2 * format.channels);
  format.averageBytesPerSecond = uint32_t{format.blockAlign} * format.samplesPerSecond;
  format.extraSize = kOggExtraSize;
  const std::string reason = format.UnplayableReason();
  if (!reason.empty()) {
    LogAt(cLog::kError, kLogFile, 0, "Ogg Vorbis file %s refused: %s", name.c_str(), reason.c_str());
    ov_clear(file.get());
    return nullptr;
  }
  return std::unique_ptr<cSoundDecoder>(
      new cOggFormatReader(std::move(stream), std::move(window), std::move(file), format));
}

cOggFormatReader::cOggFormatReader(std::unique_ptr<cStream> source, std::unique_ptr<cSubStream> window,
                                   std::unique_ptr<OggVorbis_File> file, const cWaveFormat& format)
    : cSoundDecoder(std::move(source), 0), mWindow(std::move(window)), mFile(std::move(file)), mFormat(format) {}

cOggFormatReader::~cOggFormatReader() { ov_clear(mFile.get()); }

float cOggFormatReader::Duration() {
  cAutoLock lock(mLock);
  return static_cast<float>(ov_time_total(mFile.get(), -1));
}

uint32_t cOggFormatReader::Length() {
  cAutoLock lock(mLock);
  // The frame count comes from the file's last granule position, so it may be anything.
  const ogg_int64_t frames = std::clamp<ogg_int64_t>(ov_pcm_total(mFile.get(), -1), 0, UINT32_MAX);
  return static_cast<uint32_t>(std::min<ogg_int64_t>(frames * mFormat.blockAlign, UINT32_MAX));
}

bool cOggFormatReader::SeekFile(int64_t frame) {
  const int result = ov_pcm_seek(mFile.get(), frame);
  if (result == 0) return true;
  LogAt(cLog::kError, kLogFile, 94, "ogg seek error %d", result);
  mSeekFailed = true;
  return false;
}

// A looping cursor starts again at frame 0 when the data ends; when that start yields nothing
// either (nothing decodable), the read ends and the cursor is finished rather than loop forever.
// A failed seek ends the sound: after it vorbisfile may divide by zero in the next decode of a
// damaged file, even after a later seek succeeds, so nothing more is decoded for any cursor.
uint32_t cOggFormatReader::Read(cSoundCursor& cursor, void* buffer, uint32_t count) {
  cAutoLock lock(mLock);
  if (cursor.finished) return 0;
  if (mSeekFailed) {
    cursor.finished = true;
    return 0;
  }
  auto* bytes = static_cast<char*>(buffer);
  bool seekFailed = !SeekFile(static_cast<int64_t>(std::min<uint64_t>(cursor.position, INT64_MAX)));
  uint32_t delivered = 0;
  bool justRewound = false;
  while (!seekFailed && delivered < count && !cursor.finished) {
    int bitstream = 0;
    const int wanted = static_cast<int>(std::min<uint32_t>(count - delivered, INT_MAX));
    const long result = ov_read(mFile.get(), bytes + delivered, wanted, 0, 2, 1, &bitstream);
    if (result >= 1) {
      delivered += static_cast<uint32_t>(result);
      justRewound = false;
      continue;
    }
    if (!cursor.loop || justRewound) {
      cursor.finished = true;
      break;
    }
    cursor.position = 0;
    seekFailed = !SeekFile(0);
    justRewound = true;
  }
  if (seekFailed) {
    cursor.finished = true;
    return delivered;
  }
  cursor.position = static_cast<uint64_t>(std::max<ogg_int64_t>(ov_pcm_tell(mFile.get()), 0));
  return delivered;
}
