/*
 * Builds sound test data in memory. EncodeOgg runs samples through libvorbisenc and collects the
 * pages that libogg emits into one string. The page helpers walk those bytes, patch a page header
 * and recompute checksums so a damaged file still reaches the decoder. DecodeSound feeds the bytes
 * to a registry that has the Ogg reader before the WAVE reader. cTestSounds keeps every resource
 * it registers in mSounds, so handles looked up by name stay valid while it lives.
 */
#include "support/SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>

#include "source/core/cMemoryStream.h"
#include "source/sound/cOggFormatReader.h"
#include "source/sound/cSoundFormatRegistry.h"
#include "source/sound/cWavFormatReader.h"
#include "support/OggPages.h"

namespace {

// In an Ogg page header, the 8-byte little-endian granule position follows the capture pattern (4
// bytes), the version and the header type.
constexpr size_t kOggGranuleOffset = 6;
// The serial number of the stream EncodeOgg writes.
constexpr int kEncodedSerial = 1;

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

const uint8_t* BytesOf(const std::string& file) { return reinterpret_cast<const uint8_t*>(file.data()); }

// A stream of that serial number, one page per packet (each under 255 bytes); libogg marks its
// first page as the first of the stream.
std::string OggStream(int serial, const std::vector<std::string>& packets) {
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  std::string out;
  for (const std::string& body : packets) {
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(body.data()));
    packet.bytes = static_cast<long>(body.size());
    // Flushing after each packet closes the page at once, so every packet gets a page of its own.
    ogg_stream_packetin(&stream, &packet);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
  }
  ogg_stream_clear(&stream);
  return out;
}

}  // namespace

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
  ogg_stream_init(&stream, kEncodedSerial);

  std::string out;
  ogg_packet header, headerComment, headerCode;
  // The three header packets are flushed straight away, so they finish their pages before any
  // audio page starts.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  const size_t frames = samples.size() / channels;
  constexpr size_t kChunk = 1024;
  // The loop allows done == frames so that one last pass calls vorbis_analysis_wrote with 0, which
  // marks the end of the stream and drains the remaining blocks before the break below; 2500
  // frames go in as 1024, 1024, 452, then 0.
  for (size_t done = 0; done <= frames;) {
    const size_t count = std::min(kChunk, frames - done);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t frame = 0; frame < count; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
          // Maps 16-bit samples onto [-1, 1): -32768 becomes -1.0.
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
        // pageout only returns full pages; the flush after the loop writes out whatever is still
        // held.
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

std::vector<size_t> OggPageStarts(const std::string& file) {
  std::vector<size_t> starts;
  // OggPageLengthAt answers 0 where no whole page starts, which ends the scan.
  for (size_t at = 0;;) {
    const size_t length = OggPageLengthAt(BytesOf(file), file.size(), at);
    if (length == 0) break;
    starts.push_back(at);
    at += length;
  }
  return starts;
}

void ResealOggPages(std::string& file) {
  ResealOggPages(reinterpret_cast<uint8_t*>(file.data()), file.size());
}

// A Vorbis setup header packet begins with type byte 5 followed by "vorbis".
size_t OggSetupHeaderStart(const std::string& file) { return file.find("\x05vorbis"); }

void SetLastOggGranule(std::string& file, uint64_t granule) {
  const std::vector<size_t> starts = OggPageStarts(file);
  if (starts.empty()) return;
  // Writing the granule invalidates the page's checksum, so the pages are resealed afterwards.
  for (size_t i = 0; i < 8; ++i) file[starts.back() + kOggGranuleOffset + i] = static_cast<char>(granule >> (8 * i));
  ResealOggPages(file);
}

std::unique_ptr<cStream> StreamOf(const std::string& bytes) {
  auto stream = std::make_unique<cMemoryStream>();
  stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Rewinds after writing, so the reader starts at the first byte.
  stream->Seek(0, cStream::kBegin);
  return stream;
}

std::string OggWithRepeatedSerialInAChainedStream() {
  // Serial numbers run 1, then 2, then 3 twice.
  return EncodeOgg(MakeTone(1, 8000, 0.1), 1, 8000) + OggStream(kEncodedSerial + 1, {"b", "c"}) +
         OggStream(kEncodedSerial + 2, {"d"}) + OggStream(kEncodedSerial + 2, {"e"});
}

std::unique_ptr<cSoundDecoder> DecodeSound(const std::string& bytes, const std::string& name) {
  cSingletonList services;
  auto* registry = new cSoundFormatRegistry(services);
  // Readers are added in this order, so the Ogg reader is tried before the WAVE reader.
  registry->AddReader(&cOggFormatReader::Create);
  registry->AddReader(&cWavFormatReader::Create);
  return registry->CreateDecoder(StreamOf(bytes), name);
}

cSoundResourceRef cTestSounds::Make(const std::string& name, const std::string& bytes) {
  auto* data = new cMemoryStream;
  data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  cResourceDescriptor descriptor;
  descriptor.SetStream(data);
  mSounds.push_back(std::make_unique<cResourceSound>(name, descriptor));
  // Registering first lets AssignSoundByName find the resource by its name; mSounds keeps it alive
  // for the handle.
  mSounds.back()->Register();
  cSoundResourceRef handle;
  AssignSoundByName(handle, name);
  return handle;
}

cSoundResourceRef cTestSounds::Tone(const std::string& name, double seconds) {
  return Make(name, MakeToneWave(seconds));
}
