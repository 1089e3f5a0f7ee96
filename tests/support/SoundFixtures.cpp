#include "support/SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

#include "source/core/cMemoryStream.h"
#include "source/sound/cOggFormatReader.h"
#include "source/sound/cSoundFormatRegistry.h"
#include "source/sound/cWavFormatReader.h"

namespace {

void Put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

std::vector<int16_t> MakeTone(int channels, int rate, double seconds, double frequency) {
  const int frames = static_cast<int>(rate * seconds);
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(frames) * channels);
  for (int frame = 0; frame < frames; ++frame) {
    const double value = std::sin(2.0 * M_PI * frequency * frame / rate) * 12000.0;
    for (int channel = 0; channel < channels; ++channel) samples.push_back(static_cast<int16_t>(value));
  }
  return samples;
}

std::string PcmBytes(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t sample : samples) Put16(bytes, static_cast<uint16_t>(sample));
  return bytes;
}

std::string MakeWave(const cWaveLayout& layout) {
  const uint32_t blockAlign = layout.blockAlign ? layout.blockAlign : layout.channels * layout.bits / 8;
  const uint32_t averageBytes = layout.averageBytes ? layout.averageBytes : blockAlign * layout.rate;
  std::string body = layout.form;
  if (layout.withFormat) {
    body += "fmt ";
    Put32(body, layout.formatChunkSize);
    std::string format;
    Put16(format, layout.formatTag);
    Put16(format, layout.channels);
    Put32(format, layout.rate);
    Put32(format, averageBytes);
    Put16(format, static_cast<uint16_t>(blockAlign));
    Put16(format, layout.bits);
    format.resize(layout.formatChunkSize, '\0');
    body += format;
  }
  body += layout.chunkBeforeData;
  if (layout.withData) {
    body += "data";
    Put32(body, layout.declaredDataSize == 0xFFFFFFFFu ? static_cast<uint32_t>(layout.data.size())
                                                      : layout.declaredDataSize);
    body += layout.data;
  }
  std::string file = layout.riff;
  Put32(file, static_cast<uint32_t>(body.size()));
  file += body;
  if (layout.truncateTo < file.size()) file.resize(layout.truncateTo);
  return file;
}

std::string EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  const size_t frames = samples.size() / channels;
  constexpr size_t kChunk = 1024;
  for (size_t done = 0; done <= frames;) {
    const size_t count = std::min(kChunk, frames - done);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t frame = 0; frame < count; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
          buffer[channel][frame] = samples[(done + frame) * channels + channel] / 32768.0f;
        }
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    done += count;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
    if (count == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

namespace {

constexpr size_t kOggPageHeaderSize = 27;
constexpr size_t kOggSegmentCountOffset = 26;
constexpr size_t kOggGranuleOffset = 6;

// The page starting at the offset, whose header and body point into the file; the page header
// must be there whole.
ogg_page PageAt(const std::string& file, size_t start) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(file.data())) + start;
  const size_t segments = bytes[kOggSegmentCountOffset];
  size_t bodySize = 0;
  for (size_t i = 0; i < segments; ++i) bodySize += bytes[kOggPageHeaderSize + i];
  ogg_page page;
  page.header = bytes;
  page.header_len = static_cast<long>(kOggPageHeaderSize + segments);
  page.body = bytes + page.header_len;
  page.body_len = static_cast<long>(bodySize);
  return page;
}

bool IsPageHeaderAt(const std::string& file, size_t at) {
  return at + kOggPageHeaderSize <= file.size() && file.compare(at, 4, "OggS") == 0 &&
         at + kOggPageHeaderSize + static_cast<unsigned char>(file[at + kOggSegmentCountOffset]) <= file.size();
}

}  // namespace

std::vector<size_t> OggPageStarts(const std::string& file) {
  std::vector<size_t> starts;
  for (size_t at = 0; IsPageHeaderAt(file, at);) {
    const ogg_page page = PageAt(file, at);
    const size_t end = at + page.header_len + page.body_len;
    if (end > file.size()) break;
    starts.push_back(at);
    at = end;
  }
  return starts;
}

void ResealOggPages(std::string& file) {
  for (size_t start : OggPageStarts(file)) {
    ogg_page page = PageAt(file, start);
    ogg_page_checksum_set(&page);
  }
}

size_t OggSetupHeaderStart(const std::string& file) { return file.find("\x05vorbis"); }

void SetLastOggGranule(std::string& file, uint64_t granule) {
  const std::vector<size_t> starts = OggPageStarts(file);
  if (starts.empty()) return;
  for (size_t i = 0; i < 8; ++i) file[starts.back() + kOggGranuleOffset + i] = static_cast<char>(granule >> (8 * i));
  ResealOggPages(file);
}

std::unique_ptr<cStream> StreamOf(const std::string& bytes) {
  auto stream = std::make_unique<cMemoryStream>();
  stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  stream->Seek(0, cStream::kBegin);
  return stream;
}

std::unique_ptr<cSoundDecoder> DecodeSound(const std::string& bytes) {
  cSingletonList services;
  auto* registry = new cSoundFormatRegistry(services);
  registry->AddReader(&cOggFormatReader::Create);
  registry->AddReader(&cWavFormatReader::Create);
  return registry->CreateDecoder(StreamOf(bytes));
}

cSoundResourceRef cTestSounds::Make(const std::string& name, const std::string& bytes) {
  auto* data = new cMemoryStream;
  data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  cResourceDescriptor descriptor;
  descriptor.SetStream(data);
  mSounds.push_back(std::make_unique<cResourceSound>(name, descriptor));
  mSounds.back()->Register();
  cSoundResourceRef handle;
  AssignSoundByName(handle, name);
  return handle;
}

cSoundResourceRef cTestSounds::Tone(const std::string& name, double seconds) {
  cWaveLayout layout;
  layout.channels = 1;
  layout.rate = 8000;
  layout.data = PcmBytes(MakeTone(1, 8000, seconds));
  return Make(name, MakeWave(layout));
}
