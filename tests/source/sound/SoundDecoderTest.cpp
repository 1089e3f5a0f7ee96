/*
 * Tests the sound decoders that the engine picks by content: the WAVE reader's chunk walk and its
 * one-line refusals, the Ogg Vorbis reader's format, length, seeking and error handling, and the
 * registry that tries each reader in turn on one stream. Every decoder is read through a
 * cSoundCursor, which holds the position, the loop flag and the finished flag, so one decoder
 * serves several cursors, and the last test reads it from two threads at once. Fixtures build the
 * files in memory, and cDebugCapture collects the log lines written while it lives. Some tests
 * open files with vorbisfile directly, through in-memory callbacks, to compare with the engine,
 * and one checks for leaks in a child process when the address sanitizer is built in.
 */
#include <gtest/gtest.h>
// gcc says so with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define LEAK_CHECK_BUILT_IN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAK_CHECK_BUILT_IN 1
#endif
#endif
#if defined(LEAK_CHECK_BUILT_IN)
#include <sanitizer/lsan_interface.h>
#endif
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "source/sound/cOggFormatReader.h"
#include "source/sound/cSoundFormatRegistry.h"
#include "source/sound/cWavFormatReader.h"
#include "support/ByteFixtures.h"
#include "support/DebugCapture.h"
#include "support/SoundFixtures.h"

namespace {

// Asks for count bytes and shrinks the string to what Read returned, so a short read at the end of
// a sound that does not loop shows as a shorter string, and no read at all as "".
std::string ReadBytes(cSoundDecoder& decoder, cSoundCursor& cursor, uint32_t count) {
  std::string bytes(count, '\0');
  bytes.resize(decoder.Read(cursor, bytes.data(), count));
  return bytes;
}

// 0, 1, 2, ... as bytes, so any misplaced byte shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  // The i / 256 term keeps the pattern from repeating every 256 bytes: byte 1 is 7, and byte 256
  // is 7 * 256 + 1, which is 1 as a char, while byte 0 is 0.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  return bytes;
}

// Every other field keeps its default, which the first case below shows is 16-bit stereo at 44100
// Hz, with 4-byte blocks as the byte-rate refusal names them.
cWaveLayout StereoWave(const std::string& data) {
  cWaveLayout layout;
  layout.data = data;
  return layout;
}

}  // namespace

// WAVE files as ordinary tools write them and as damage leaves them: each accepted one with its
// format and data, each refused one with its single log line. Files that are no RIFF WAVE at all
// are left to the other readers without a line.
TEST(WavFormatReaderTest, AcceptsPlayablePcmAndLogsEveryRefusal) {
  // One row per file: a refusal of nullptr means the file must decode, "" means no reader takes it
  // and nothing is logged, and any other text is the reason the WAVE reader must log.
  struct Case {
    const char* what;
    // Edits the default stereo layout into the file this row describes.
    std::function<void(cWaveLayout&)> change;
    // For an accepted file: its channels, rate and bits; the data is the layout's.
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    // For a refused file: the reason logged, or "" for a file that is no WAVE file.
    const char* refusal = nullptr;
  };
  const Case cases[] = {
      {"16-bit stereo 44100 Hz with a 16-byte format", [](cWaveLayout&) {}, 2, 44100, 16},
      {"8-bit mono 8000 Hz", [](cWaveLayout& w) { w.channels = 1, w.bits = 8, w.rate = 8000; }, 1, 8000, 8},
      {"a LIST chunk of 90 bytes before the data, which starts at offset 134",
       [](cWaveLayout& w) { w.chunkBeforeData = ListInfoChunk(std::string(78, 'x')); }, 2, 44100, 16},
      {"an odd-sized chunk and its pad byte before the data",
       [](cWaveLayout& w) { w.chunkBeforeData = RiffChunk("junk", "abc"); }, 2, 44100, 16},
      {"a JUNK chunk before the format",
       [](cWaveLayout& w) { w.chunkBeforeFormat = RiffChunk("JUNK", std::string(28, '\0')); }, 2, 44100, 16},
      {"a chunk and stray bytes after the data",
       [](cWaveLayout& w) { w.afterData = ListInfoChunk("tail") + "xyz"; }, 2, 44100, 16},
      {"odd-sized 8-bit data without its pad byte at the end of the file",
       [](cWaveLayout& w) { w.channels = 1, w.bits = 8, w.data += 'z'; }, 1, 44100, 8},
      {"extensible 16-bit stereo", [](cWaveLayout& w) { w.extensible = true; }, 2, 44100, 16},
      {"extensible 8-bit mono 22050 Hz",
       [](cWaveLayout& w) { w.extensible = true, w.channels = 1, w.bits = 8, w.rate = 22050; }, 1, 22050, 8},

      {"no RIFF", [](cWaveLayout& w) { w.riff = "RIFX"; }, 0, 0, 0, ""},
      {"no WAVE", [](cWaveLayout& w) { w.form = "AVI "; }, 0, 0, 0, ""},
      {"an 18-byte format chunk", [](cWaveLayout& w) { w.formatChunkSize = 18; }, 0, 0, 0,
       "a format chunk of 18 bytes (16, or 40 in the extensible form, are read)"},
      {"no format chunk", [](cWaveLayout& w) { w.withFormat = false; }, 0, 0, 0, "no \"fmt \" chunk"},
      {"no data chunk", [](cWaveLayout& w) { w.withData = false; }, 0, 0, 0, "no \"data\" chunk"},
      {"cut inside the format", [](cWaveLayout& w) { w.withData = false, w.truncateTo = 30; }, 0, 0, 0,
       "the \"fmt \" chunk runs past the end of the file"},
      {"a chunk before the data whose size runs past the file",
       [](cWaveLayout& w) { w.chunkBeforeData = "LIST" + LittleEndian(100000) + "INFO"; }, 0, 0, 0,
       "the \"LIST\" chunk runs past the end of the file"},
      {"data declared longer than the file", [](cWaveLayout& w) { w.declaredDataSize = 4000; }, 0, 0, 0,
       "the \"data\" chunk runs past the end of the file"},
      {"a compressed format tag", [](cWaveLayout& w) { w.formatTag = 2; }, 0, 0, 0, "format tag 2 is not PCM"},
      {"the extensible tag in a 16-byte format", [](cWaveLayout& w) { w.formatTag = 0xFFFE; }, 0, 0, 0,
       "a format chunk of 16 bytes for format tag 0xFFFE"},
      {"extensible 32-bit float", [](cWaveLayout& w) { w.extensible = true, w.subFormat = 3, w.bits = 32; }, 0, 0, 0,
       "an extensible format whose sub-format (0x0003) is not PCM"},
      {"extensible 24-bit PCM", [](cWaveLayout& w) { w.extensible = true, w.bits = 24; }, 0, 0, 0,
       "24 bits per sample (8 or 16 play)"},
      {"32-bit PCM", [](cWaveLayout& w) { w.bits = 32; }, 0, 0, 0, "32 bits per sample (8 or 16 play)"},
      {"extensible six channels", [](cWaveLayout& w) { w.extensible = true, w.channels = 6; }, 0, 0, 0,
       "6 channels (1 or 2 play)"},
      {"no channels", [](cWaveLayout& w) { w.channels = 0; }, 0, 0, 0, "0 channels (1 or 2 play)"},
      {"rate 0", [](cWaveLayout& w) { w.rate = 0; }, 0, 0, 0, "0 samples per second (1 to 192000 play)"},
      {"rate above 192 kHz", [](cWaveLayout& w) { w.rate = 400000; }, 0, 0, 0,
       "400000 samples per second (1 to 192000 play)"},
      {"block align not channels x bytes", [](cWaveLayout& w) { w.blockAlign = 3; }, 0, 0, 0,
       "a block of 3 bytes for 2 channels of 16 bits"},
      {"byte rate not block x rate", [](cWaveLayout& w) { w.averageBytes = 0x7FFFFFFF; }, 0, 0, 0,
       "2147483647 bytes per second for blocks of 4 bytes at 44100 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts again from 400 bytes of pattern, so accepted rows compare the decoded bytes
    // with layout.data after the change, including the extra byte of the odd-sized row.
    cWaveLayout layout = StereoWave(Pattern(400));
    c.change(layout);
    // Made before DecodeSound, so it holds exactly the lines this decode writes.
    cDebugCapture log;
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(layout), "sounds\\case.wav");
    if (c.refusal != nullptr) {
      EXPECT_EQ(decoder, nullptr);
      // An empty refusal expects no line at all; otherwise the line names the reader, the file
      // name passed in and the reason.
      const std::string line = *c.refusal == '\0' ? std::string()
                                                   : std::string("source\\sound\\cWavFormatReader(0): Error: WAVE file "
                                                                 "sounds\\case.wav refused: ") + c.refusal + "\n";
      EXPECT_EQ(log.Text(), line);
      continue;
    }
    // ASSERT stops this row before a null decoder is dereferenced, and the log text printed with
    // it tells why the file was refused.
    ASSERT_NE(dynamic_cast<cWavFormatReader*>(decoder.get()), nullptr) << log.Text();
    EXPECT_EQ(log.Text(), "");
    const cWaveFormat& format = decoder->Format();
    EXPECT_EQ(format.formatTag, cWaveFormat::kPcm);
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.samplesPerSecond, c.rate);
    EXPECT_EQ(format.bitsPerSample, c.bits);
    // Block align and byte rate are checked as derived values: for the default, 2 channels of 16
    // bits make 4-byte blocks and 4 * 44100 = 176400 bytes per second.
    EXPECT_EQ(format.blockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(format.averageBytesPerSecond, format.blockAlign * c.rate);
    EXPECT_EQ(decoder->Length(), layout.data.size());
    // Duration is bytes over byte rate: 400 bytes of default stereo last 400 / 176400 seconds.
    EXPECT_FLOAT_EQ(decoder->Duration(), float(layout.data.size()) / float(format.averageBytesPerSecond));
    cSoundCursor cursor;
    decoder->Rewind(cursor);
    // A request of 1000 bytes returns only the data chunk's length, since this cursor does not
    // loop; bytes of any other chunk, or after the data, would make the strings differ.
    EXPECT_EQ(ReadBytes(*decoder, cursor, 1000), layout.data) << "the data chunk's bytes, found by the walk";
  }
}

TEST(WavFormatReaderTest, CursorReadsToTheEndOrWraps) {
  const std::string data = Pattern(400);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(StereoWave(data)));
  ASSERT_NE(decoder, nullptr);

  // A cursor that does not loop gives 300 bytes, then the remaining 100, after which it is
  // finished and further reads return nothing.
  cSoundCursor once;
  decoder->Rewind(once);
  EXPECT_EQ(ReadBytes(*decoder, once, 300), data.substr(0, 300));
  EXPECT_FALSE(once.finished);
  EXPECT_EQ(ReadBytes(*decoder, once, 300), data.substr(300));
  EXPECT_TRUE(once.finished);
  EXPECT_EQ(ReadBytes(*decoder, once, 300), "");

  cSoundCursor looping;
  looping.loop = true;
  decoder->Rewind(looping);
  // A looping cursor wraps within one read: 1000 bytes are the 400 twice and then the first 200,
  // and it never finishes.
  EXPECT_EQ(ReadBytes(*decoder, looping, 1000), data + data + data.substr(0, 200));
  EXPECT_FALSE(looping.finished);

  cSoundCursor seeking;
  // A sample is a frame of 4 bytes here, so sample 25 starts at byte 100. The cursor is not
  // rewound first; SeekToSample alone places it.
  decoder->SeekToSample(seeking, 25);
  EXPECT_EQ(ReadBytes(*decoder, seeking, 8), data.substr(100, 8));
}

TEST(WavFormatReaderTest, ALoopOverEmptyDataEnds) {
  for (bool loop : {false, true}) {
    // With or without loop, an empty data chunk must end at once: no bytes although 8000 are asked
    // for, and the cursor finished.
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(StereoWave("")));
    ASSERT_NE(decoder, nullptr);
    cSoundCursor cursor;
    cursor.loop = loop;
    decoder->Rewind(cursor);
    EXPECT_EQ(ReadBytes(*decoder, cursor, 8000), "") << "loop " << loop;
    EXPECT_TRUE(cursor.finished) << "loop " << loop;
  }
}

TEST(WavFormatReaderTest, ReadsAWaveThatStartsInsideItsStream) {
  const std::string data = Pattern(40);
  std::unique_ptr<cStream> stream = StreamOf("junk" + MakeWave(StereoWave(data)));
  // Four stray bytes lie before the RIFF header; the reader must take the stream's current
  // position as the start of the file.
  stream->Seek(4, cStream::kBegin);
  // Called directly, without the registry; the reader receives the stream by reference.
  std::unique_ptr<cSoundDecoder> decoder = cWavFormatReader::Create(stream, "inside.wav");
  ASSERT_NE(decoder, nullptr);
  cSoundCursor cursor;
  decoder->Rewind(cursor);
  EXPECT_EQ(ReadBytes(*decoder, cursor, 100), data);
}

TEST(SoundFormatRegistryTest, ChoosesTheReaderByContent) {
  const std::vector<int16_t> tone = MakeTone(1, 22050, 0.2);
  // A 0.2-second mono tone at 22050 Hz, encoded as Ogg Vorbis.
  std::unique_ptr<cSoundDecoder> ogg = DecodeSound(EncodeOgg(tone, 1, 22050));
  std::unique_ptr<cSoundDecoder> wave = DecodeSound(MakeWave(StereoWave(Pattern(40))));
  EXPECT_NE(dynamic_cast<cOggFormatReader*>(ogg.get()), nullptr);
  EXPECT_NE(dynamic_cast<cWavFormatReader*>(wave.get()), nullptr);
  // Captured only for the two inputs that no reader should take: their refusal must be silent,
  // unlike that of a damaged WAVE file.
  cDebugCapture log;
  EXPECT_EQ(DecodeSound("VAGp" + std::string(60, '\0')), nullptr);
  EXPECT_EQ(DecodeSound(""), nullptr);
  EXPECT_EQ(log.Text(), "") << "data that is no sound file is not accepted quietly";
}

TEST(SoundFormatRegistryTest, ListsEachReaderOnceAndRestoresThePositionBetweenReaders) {
  // A reader that moves the stream and refuses; the next one must see the stream where it was.
  static uint32_t seenPosition = 0;
  static int spoilerCalls = 0;
  auto spoiler = [](std::unique_ptr<cStream>& stream, const std::string&) -> std::unique_ptr<cSoundDecoder> {
    ++spoilerCalls;
    // Moves the stream to byte 17 before refusing, which would put the next reader inside the WAVE
    // header unless the registry moves it back.
    stream->Seek(17, cStream::kBegin);
    return nullptr;
  };
  auto witness = [](std::unique_ptr<cStream>& stream, const std::string& name) -> std::unique_ptr<cSoundDecoder> {
    // A seek by 0 from the current position returns where the stream stands when this reader is
    // called.
    seenPosition = stream->Seek(0, cStream::kCurrent);
    return cWavFormatReader::Create(stream, name);
  };
  cSingletonList services;
  auto* registry = new cSoundFormatRegistry(services);
  // The same spoiler is added twice, around the witness; the call count at the end shows the
  // registry lists it once.
  registry->AddReader(spoiler);
  registry->AddReader(witness);
  registry->AddReader(spoiler);
  std::unique_ptr<cStream> stream = StreamOf("xx" + MakeWave(StereoWave(Pattern(40))));
  // The stream starts at byte 2, past the "xx"; the witness must see 2, neither 0 nor the
  // spoiler's 17.
  stream->Seek(2, cStream::kBegin);
  EXPECT_NE(registry->CreateDecoder(std::move(stream), "witness.wav"), nullptr);
  EXPECT_EQ(seenPosition, 2u);
  // Reset after the first decode, where the witness took the file; now every reader refuses, so
  // each listed one runs and the spoiler runs exactly once.
  spoilerCalls = 0;
  EXPECT_EQ(registry->CreateDecoder(StreamOf("no sound"), "none.wav"), nullptr);
  EXPECT_EQ(spoilerCalls, 1);
}

TEST(OggFormatReaderTest, DescribesTheStreamAs16BitPcm) {
  struct Case {
    int channels;
    int rate;
  };
  for (const Case& c : {Case{1, 22050}, Case{2, 44100}}) {
    const std::vector<int16_t> tone = MakeTone(c.channels, c.rate, 0.5);
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(EncodeOgg(tone, c.channels, c.rate));
    ASSERT_NE(decoder, nullptr);
    const cWaveFormat& format = decoder->Format();
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.samplesPerSecond, uint32_t(c.rate));
    EXPECT_EQ(format.bitsPerSample, 16);
    // Vorbis is decoded to 16-bit samples, so a frame is 2 bytes per channel: mono at 22050 Hz
    // gives 44100 bytes per second, stereo at 44100 Hz gives 176400.
    EXPECT_EQ(format.blockAlign, 2 * c.channels);
    EXPECT_EQ(format.averageBytesPerSecond, uint32_t(2 * c.channels * c.rate));
    EXPECT_NEAR(decoder->Duration(), 0.5f, 0.001f);
    // Length is in bytes: the tone's interleaved int16 samples at 2 bytes each, so decoding yields
    // exactly as many samples as were encoded.
    EXPECT_EQ(decoder->Length(), tone.size() * 2);
  }
}

TEST(OggFormatReaderTest, RefusesMoreThanTwoChannelsWithALine) {
  cDebugCapture log;
  // The file is encoded with six channels, and the reader refuses it with one line naming the
  // file.
  EXPECT_EQ(DecodeSound(EncodeOgg(MakeTone(6, 22050, 0.1), 6, 22050), "music\\surround.ogg"), nullptr);
  EXPECT_EQ(log.Text(),
            "source\\sound\\cOggFormatReader(0): Error: Ogg Vorbis file music\\surround.ogg refused: 6 channels (1 or 2 "
            "play)\n");
}

TEST(OggFormatReaderTest, CursorReadsToTheEndWrapsAndSeeks) {
  const std::vector<int16_t> tone = MakeTone(2, 22050, 0.3);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(EncodeOgg(tone, 2, 22050));
  ASSERT_NE(decoder, nullptr);
  const uint32_t length = decoder->Length();

  cSoundCursor once;
  decoder->Rewind(once);
  // Asking for 1000 bytes more than Length shows that a cursor that does not loop stops at exactly
  // Length bytes.
  const std::string whole = ReadBytes(*decoder, once, length + 1000);
  EXPECT_EQ(whole.size(), length);
  EXPECT_TRUE(once.finished);
  EXPECT_EQ(ReadBytes(*decoder, once, 1000), "");

  cSoundCursor looping;
  looping.loop = true;
  decoder->Rewind(looping);
  const std::string twice = ReadBytes(*decoder, looping, 2 * length);
  EXPECT_EQ(twice.size(), 2u * length);
  // The second pass of a looping read equals the first read, so wrapping restarts at sample 0 and
  // drops nothing at the seam.
  EXPECT_EQ(twice.substr(length), whole);
  EXPECT_FALSE(looping.finished);

  cSoundCursor seeking;
  decoder->SeekToSample(seeking, 1000);
  // Stereo 16-bit frames are 4 bytes, so sample 1000 is byte 4000; 400 bytes are 100 frames, which
  // leaves position at 1100, counted in frames.
  EXPECT_EQ(ReadBytes(*decoder, seeking, 400), whole.substr(1000 * 4, 400));
  EXPECT_EQ(seeking.position, 1100u);
}

TEST(OggFormatReaderTest, ASeekErrorIsLoggedAndFinishesTheCursor) {
  const std::vector<int16_t> tone = MakeTone(1, 22050, 0.2);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(EncodeOgg(tone, 1, 22050));
  ASSERT_NE(decoder, nullptr);
  cSoundCursor cursor;
  // Sample 1000000 lies far past the 4410 frames of a 0.2-second tone at 22050 Hz.
  decoder->SeekToSample(cursor, 1000000);
  // Captured only after SeekToSample, so the error line found in it shows that the seek is carried
  // out by the read.
  cDebugCapture log;
  EXPECT_EQ(ReadBytes(*decoder, cursor, 100), "");
  EXPECT_NE(log.Text().find("source\\sound\\cOggFormatReader(94): Error: ogg seek error -"), std::string::npos)
      << log.Text();
  EXPECT_TRUE(cursor.finished);
}

// A damaged setup header that vorbisfile accepts on opening but cannot seek in; decoding after
// that failed seek divides by zero inside the library, even after a later seek succeeds.
TEST(OggFormatReaderTest, AFailedSeekEndsTheSoundForEveryCursor) {
  std::string file = EncodeOgg(MakeTone(1, 22050, 0.2), 1, 22050);
  const size_t setup = OggSetupHeaderStart(file);
  constexpr size_t kSpoiledByte = 327;
  ASSERT_LT(setup + kSpoiledByte, file.size());
  // Flips the top bit of one byte inside the setup header.
  file[setup + kSpoiledByte] = static_cast<char>(file[setup + kSpoiledByte] ^ 0x80);
  ResealOggPages(file);

  struct Case {
    const char* name;
    bool loop;
    uint64_t frame;
  };
  for (const Case& c : {Case{"start", false, 0}, Case{"looping", true, 0}, Case{"later sample", false, 1000}}) {
    SCOPED_TRACE(c.name);
    // A fresh decoder per case, so one case's failure cannot carry over to the next.
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(file);
    ASSERT_NE(decoder, nullptr);
    cSoundCursor cursor;
    cursor.loop = c.loop;
    // The three cases place the cursor differently, and all must fail the same way at the first
    // read.
    decoder->SeekToSample(cursor, c.frame);
    cDebugCapture log;
    EXPECT_EQ(ReadBytes(*decoder, cursor, 4096), "");
    EXPECT_TRUE(cursor.finished);
    EXPECT_NE(log.Text().find("Error: ogg seek error -"), std::string::npos) << log.Text();

    log.Clear();
    // After the failure, the same cursor and a fresh one rewound to the start both get nothing and
    // no line is written: the decoder stays ended for every cursor.
    EXPECT_EQ(ReadBytes(*decoder, cursor, 4096), "");
    cSoundCursor fresh;
    decoder->Rewind(fresh);
    EXPECT_EQ(ReadBytes(*decoder, fresh, 4096), "");
    EXPECT_TRUE(fresh.finished);
    EXPECT_EQ(log.Text(), "") << "an ended sound asks the library for nothing";
  }
}

// vorbisfile takes the sample count from the last page's granule when the sound spans more than
// one audio page.
TEST(OggFormatReaderTest, LengthOfAnEndlessGranuleIsHeldAtTheLargestSize) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    std::string file = EncodeOgg(MakeTone(channels, 22050, 5.0), channels, 22050);
    ASSERT_GE(OggPageStarts(file).size(), 4u) << "two header pages and two audio pages";
    // Rewrites the granule of the last page; the resulting length must be held at 4294967295, the
    // largest uint32_t, for mono and stereo alike.
    SetLastOggGranule(file, 0x4000000000000000);
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(file);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Length(), 4294967295u);
  }
}

// vorbisfile must see only the bytes from the stream's position on, whatever lies before.
TEST(OggFormatReaderTest, ReadsAnOggThatStartsInsideItsStream) {
  const std::vector<int16_t> tone = MakeTone(1, 22050, 0.2);
  const std::string ogg = EncodeOgg(tone, 1, 22050);
  std::unique_ptr<cSoundDecoder> alone = DecodeSound(ogg);
  ASSERT_NE(alone, nullptr);
  cSoundCursor reference;
  // The bytes of the file decoded on its own are the reference that every prefixed stream must
  // match; Length bytes is the whole sound.
  const std::string expected = ReadBytes(*alone, reference, alone->Length());

  // Plain bytes, a false "OggS" page start followed by junk, the file's own first page, and a
  // whole copy of the file; the last three look like Ogg data and must not be taken as part of the
  // sound.
  const std::string prefixes[] = {"junk", "OggS" + std::string(40, 'x'), ogg.substr(0, OggPageStarts(ogg).at(1)), ogg};
  for (const std::string& prefix : prefixes) {
    SCOPED_TRACE(prefix.size());
    std::unique_ptr<cStream> stream = StreamOf(prefix + ogg);
    // Places the stream right after the prefix; the reader must treat that position as offset 0.
    stream->Seek(static_cast<int32_t>(prefix.size()), cStream::kBegin);
    std::unique_ptr<cSoundDecoder> decoder = cOggFormatReader::Create(stream, "inside.ogg");
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Length(), tone.size() * 2);
    cSoundCursor cursor;
    decoder->Rewind(cursor);
    EXPECT_EQ(ReadBytes(*decoder, cursor, decoder->Length() + 100), expected);
  }
}

namespace {

// The bytes vorbisfile reads through plain callbacks, without the engine.
struct cVorbisSource {
  // Borrowed; the caller keeps the string alive for as long as vorbisfile reads through this
  // source.
  const std::string* bytes;
  // The current read offset, which the callbacks keep between 0 and bytes->size().
  size_t at;
};

size_t ReadVorbisSource(void* buffer, size_t size, size_t count, void* source) {
  auto& from = *static_cast<cVorbisSource*>(source);
  // Takes at most what is left after at, so a read at the end returns 0, the end of the file for
  // vorbisfile.
  const size_t taken = std::min(size * count, from.bytes->size() - from.at);
  std::memcpy(buffer, from.bytes->data() + from.at, taken);
  from.at += taken;
  return taken;
}

int SeekVorbisSource(void* source, ogg_int64_t offset, int origin) {
  auto& from = *static_cast<cVorbisSource*>(source);
  // SEEK_SET counts from 0, SEEK_CUR from at, and any other origin from the end.
  const ogg_int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? ogg_int64_t(from.at) : ogg_int64_t(from.bytes->size());
  // Clamps the target into the file, so a seek before the start lands at 0 and one past the end at
  // size(); every seek reports success.
  from.at = static_cast<size_t>(std::clamp<ogg_int64_t>(base + offset, 0, ogg_int64_t(from.bytes->size())));
  return 0;
}

// Reports the offset as the long that vorbisfile's tell callback returns.
long TellVorbisSource(void* source) { return static_cast<long>(static_cast<cVorbisSource*>(source)->at); }

// What vorbisfile itself answers when it opens the file.
int OpenWithVorbisfile(const std::string& file, OggVorbis_File& handle, cVorbisSource& source) {
  // Each open reads the string from offset 0.
  source = {&file, 0};
  // No close callback, since the source owns nothing, and no bytes are handed over in advance.
  return ov_open_callbacks(&source, &handle, nullptr, 0, {ReadVorbisSource, SeekVorbisSource, nullptr, TellVorbisSource});
}

// The leak check reads tests/lsan.supp only when ctest hands it over.
bool LeakCheckUsesTheSuppressions() {
#if defined(LEAK_CHECK_BUILT_IN)
  // Only checks that LSAN_OPTIONS names the suppression file, not that the file exists.
  const char* options = std::getenv("LSAN_OPTIONS");
  return options != nullptr && std::strstr(options, "lsan.supp") != nullptr;
#else
  // Without the sanitizer there is no leak check, so the test skips and LeaksFound reports none.
  return false;
#endif
}

int LeaksFound() {
#if defined(LEAK_CHECK_BUILT_IN)
  // The recoverable check reports leaks without ending the process, so the child below can run it
  // twice; it returns nonzero when it finds any.
  return __lsan_do_recoverable_leak_check();
#else
  return 0;
#endif
}

}  // namespace

// vorbisfile 1.3.7 fails to open this file (-128) and loses 8 bytes of its own doing so, which
// tests/lsan.supp leaves out; the engine's failed open leaks nothing besides. A vorbisfile handle
// the engine would forget is still reported.
TEST(OggFormatReaderTest, AFailedOpenLeaksNothingOfTheEngineAndAForgottenHandleIsReported) {
  const std::string file = OggWithRepeatedSerialInAChainedStream();
  {
    OggVorbis_File handle;
    cVorbisSource source;
    // vorbisfile on its own fails to open this file with OV_EREAD; the engine then refuses it with
    // a null decoder and writes no line.
    EXPECT_EQ(OpenWithVorbisfile(file, handle, source), OV_EREAD);
  }
  cDebugCapture log;
  EXPECT_EQ(DecodeSound(file, "chained.ogg"), nullptr);
  EXPECT_EQ(log.Text(), "");
  // Without ctest the suppressions are not loaded, and the library's own lost bytes would fail the
  // check, so the test stops here.
  if (!LeakCheckUsesTheSuppressions()) GTEST_SKIP() << "the leak check runs under ctest with tests/lsan.supp";
  // One child checks both: the failed open leaves no leak, then a forgotten handle is one.
  EXPECT_EXIT(
      {
        DecodeSound(file, "chained.ogg");
        if (LeaksFound()) std::_Exit(2);
        const std::string valid = EncodeOgg(MakeTone(1, 8000, 0.1), 1, 8000);
        cVorbisSource source;
        auto* handle = new OggVorbis_File;
        OpenWithVorbisfile(valid, *handle, source);
        delete handle;
        std::_Exit(LeaksFound() ? 0 : 3);
      },
      testing::ExitedWithCode(0), "")
      << "exit code 2: the failed open leaked; 3: the forgotten handle was not reported";
}

TEST(SoundDecoderThreadTest, TwoVoicesReadOneWaveOnTwoThreads) {
  const std::string data = Pattern(4000);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(StereoWave(data)));
  ASSERT_NE(decoder, nullptr);
  // Each voice keeps its own looping cursor on the one shared decoder; offset is the byte it
  // expects next, starting at firstFrame * 4 for 4-byte stereo frames.
  auto voice = [&](uint64_t firstFrame, bool& allRight) {
    cSoundCursor cursor;
    cursor.loop = true;
    decoder->SeekToSample(cursor, firstFrame);
    size_t offset = firstFrame * 4;
    allRight = true;
    for (int i = 0; i < 500; ++i) {
      const std::string bytes = ReadBytes(*decoder, cursor, 12);
      // Compares modulo the data size, so the wrap at 4000 bytes is checked too: 500 reads of 12
      // bytes are 6000 bytes, more than one pass.
      for (size_t j = 0; j < bytes.size(); ++j) allRight &= bytes[j] == data[(offset + j) % data.size()];
      offset += bytes.size();
    }
  };
  bool firstRight = false;
  bool secondRight = false;
  // One voice starts at frame 0 on another thread and the other at frame 333, byte 1332, on this
  // one, so the two read different parts of the data at once.
  std::thread other(voice, 0, std::ref(firstRight));
  voice(333, secondRight);
  other.join();
  EXPECT_TRUE(firstRight);
  EXPECT_TRUE(secondRight);
}
