#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "source/sound/cOggFormatReader.h"
#include "source/sound/cSoundFormatRegistry.h"
#include "source/sound/cWavFormatReader.h"
#include "support/DebugCapture.h"
#include "support/SoundFixtures.h"

namespace {

std::string ReadBytes(cSoundDecoder& decoder, cSoundCursor& cursor, uint32_t count) {
  std::string bytes(count, '\0');
  bytes.resize(decoder.Read(cursor, bytes.data(), count));
  return bytes;
}

// 0, 1, 2, ... as bytes, so any misplaced byte shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  return bytes;
}

cWaveLayout StereoWave(const std::string& data) {
  cWaveLayout layout;
  layout.data = data;
  return layout;
}

}  // namespace

TEST(WavFormatReaderTest, AcceptsOnlyPlayablePcmWithFormatAndData) {
  struct Case {
    const char* what;
    std::function<void(cWaveLayout&)> spoil;
    bool accepted;
  };
  const Case cases[] = {
      {"16-bit stereo 44100 Hz with a 16-byte format", [](cWaveLayout&) {}, true},
      {"8-bit mono 8000 Hz", [](cWaveLayout& s) { s.channels = 1, s.bits = 8, s.rate = 8000; }, true},
      {"an unknown chunk of even size before the data",
       [](cWaveLayout& s) { s.chunkBeforeData = std::string("LIST\4\0\0\0abcd", 12); }, true},
      {"an 18-byte format chunk", [](cWaveLayout& s) { s.formatChunkSize = 18; }, false},
      {"no RIFF", [](cWaveLayout& s) { s.riff = "RIFX"; }, false},
      {"no WAVE", [](cWaveLayout& s) { s.form = "AVI "; }, false},
      {"no format chunk", [](cWaveLayout& s) { s.withFormat = false; }, false},
      {"cut inside the format", [](cWaveLayout& s) { s.withData = false, s.truncateTo = 30; }, false},
      {"no data chunk", [](cWaveLayout& s) { s.withData = false; }, false},
      {"data behind a chunk of odd size",
       [](cWaveLayout& s) { s.chunkBeforeData = std::string("LIST\3\0\0\0abc", 11); }, false},
      {"a compressed format tag", [](cWaveLayout& s) { s.formatTag = 2; }, false},
      {"no channels", [](cWaveLayout& s) { s.channels = 0; }, false},
      {"six channels", [](cWaveLayout& s) { s.channels = 6; }, false},
      {"24 bits", [](cWaveLayout& s) { s.bits = 24; }, false},
      {"rate 0", [](cWaveLayout& s) { s.rate = 0; }, false},
      {"rate above 192 kHz", [](cWaveLayout& s) { s.rate = 400000; }, false},
      {"block align not channels x bytes", [](cWaveLayout& s) { s.blockAlign = 3; }, false},
      {"byte rate not block x rate", [](cWaveLayout& s) { s.averageBytes = 0x7FFFFFFF; }, false},
  };
  for (const Case& c : cases) {
    cWaveLayout layout = StereoWave(Pattern(400));
    c.spoil(layout);
    cDebugCapture log;
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(layout));
    EXPECT_EQ(decoder != nullptr, c.accepted) << c.what;
    if (decoder) {
      EXPECT_NE(dynamic_cast<cWavFormatReader*>(decoder.get()), nullptr) << c.what;
    }
  }
}

TEST(WavFormatReaderTest, RejectedWaveFilesAreLogged) {
  cWaveLayout layout = StereoWave("abcd");
  layout.channels = 6;
  cDebugCapture log;
  EXPECT_EQ(DecodeSound(MakeWave(layout)), nullptr);
  EXPECT_NE(log.Text().find("source\\sound\\cWavFormatReader(0): Error: unsupported WAVE format"), std::string::npos)
      << log.Text();
  layout = StereoWave("abcd");
  layout.withData = false;
  log.Clear();
  EXPECT_EQ(DecodeSound(MakeWave(layout)), nullptr);
  EXPECT_NE(log.Text().find("without a \"data\" chunk"), std::string::npos) << log.Text();
}

TEST(WavFormatReaderTest, DescribesTheData) {
  const std::string data = Pattern(4 * 44100 / 2);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(StereoWave(data)));
  ASSERT_NE(decoder, nullptr);
  EXPECT_FLOAT_EQ(decoder->Duration(), 0.5f);
  EXPECT_EQ(decoder->Length(), data.size());
  const cWaveFormat& format = decoder->Format();
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.samplesPerSecond, 44100u);
  EXPECT_EQ(format.bitsPerSample, 16);
  EXPECT_EQ(format.blockAlign, 4);
  EXPECT_EQ(format.averageBytesPerSecond, 4u * 44100);
}

TEST(WavFormatReaderTest, CursorReadsToTheEndOrWraps) {
  const std::string data = Pattern(400);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(StereoWave(data)));
  ASSERT_NE(decoder, nullptr);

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
  EXPECT_EQ(ReadBytes(*decoder, looping, 1000), data + data + data.substr(0, 200));
  EXPECT_FALSE(looping.finished);

  cSoundCursor seeking;
  decoder->SeekToSample(seeking, 25);
  EXPECT_EQ(ReadBytes(*decoder, seeking, 8), data.substr(100, 8));
}

TEST(WavFormatReaderTest, ReadsEndWhenThereIsNothingToLoopOver) {
  struct Case {
    const char* what;
    cWaveLayout layout;
    size_t delivered;
  };
  cWaveLayout empty = StereoWave("");
  cWaveLayout shortSource = StereoWave(Pattern(400));
  shortSource.declaredDataSize = 4000;
  const Case cases[] = {{"empty data", empty, 0}, {"source ends before the declared data", shortSource, 400}};
  for (const Case& c : cases) {
    for (bool loop : {false, true}) {
      std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(c.layout));
      ASSERT_NE(decoder, nullptr) << c.what;
      cSoundCursor cursor;
      cursor.loop = loop;
      decoder->Rewind(cursor);
      EXPECT_EQ(ReadBytes(*decoder, cursor, 8000).size(), c.delivered) << c.what << " loop " << loop;
      EXPECT_TRUE(cursor.finished) << c.what << " loop " << loop;
    }
  }
}

TEST(WavFormatReaderTest, ReadsAWaveThatStartsInsideItsStream) {
  const std::string data = Pattern(40);
  std::unique_ptr<cStream> stream = StreamOf("junk" + MakeWave(StereoWave(data)));
  stream->Seek(4, cStream::kBegin);
  std::unique_ptr<cSoundDecoder> decoder = cWavFormatReader::Create(stream);
  ASSERT_NE(decoder, nullptr);
  cSoundCursor cursor;
  decoder->Rewind(cursor);
  EXPECT_EQ(ReadBytes(*decoder, cursor, 100), data);
}

TEST(SoundFormatRegistryTest, ChoosesTheReaderByContent) {
  const std::vector<int16_t> tone = MakeTone(1, 22050, 0.2);
  std::unique_ptr<cSoundDecoder> ogg = DecodeSound(EncodeOgg(tone, 1, 22050));
  std::unique_ptr<cSoundDecoder> wave = DecodeSound(MakeWave(StereoWave(Pattern(40))));
  EXPECT_NE(dynamic_cast<cOggFormatReader*>(ogg.get()), nullptr);
  EXPECT_NE(dynamic_cast<cWavFormatReader*>(wave.get()), nullptr);
  cDebugCapture log;
  EXPECT_EQ(DecodeSound("VAGp" + std::string(60, '\0')), nullptr);
  EXPECT_EQ(DecodeSound(""), nullptr);
  EXPECT_EQ(log.Text(), "") << "data that is no sound file is not accepted quietly";
}

TEST(SoundFormatRegistryTest, ListsEachReaderOnceAndRestoresThePositionBetweenReaders) {
  // A reader that moves the stream and refuses; the next one must see the stream where it was.
  static uint32_t seenPosition = 0;
  static int spoilerCalls = 0;
  auto spoiler = [](std::unique_ptr<cStream>& stream) -> std::unique_ptr<cSoundDecoder> {
    ++spoilerCalls;
    stream->Seek(17, cStream::kBegin);
    return nullptr;
  };
  auto witness = [](std::unique_ptr<cStream>& stream) -> std::unique_ptr<cSoundDecoder> {
    seenPosition = stream->Seek(0, cStream::kCurrent);
    return cWavFormatReader::Create(stream);
  };
  cSingletonList services;
  auto* registry = new cSoundFormatRegistry(services);
  registry->AddReader(spoiler);
  registry->AddReader(witness);
  registry->AddReader(spoiler);
  std::unique_ptr<cStream> stream = StreamOf("xx" + MakeWave(StereoWave(Pattern(40))));
  stream->Seek(2, cStream::kBegin);
  EXPECT_NE(registry->CreateDecoder(std::move(stream)), nullptr);
  EXPECT_EQ(seenPosition, 2u);
  spoilerCalls = 0;
  EXPECT_EQ(registry->CreateDecoder(StreamOf("no sound")), nullptr);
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
    EXPECT_EQ(format.blockAlign, 2 * c.channels);
    EXPECT_EQ(format.averageBytesPerSecond, uint32_t(2 * c.channels * c.rate));
    EXPECT_NEAR(decoder->Duration(), 0.5f, 0.001f);
    EXPECT_EQ(decoder->Length(), tone.size() * 2);
  }
}

TEST(OggFormatReaderTest, RejectsMoreThanTwoChannels) {
  cDebugCapture log;
  EXPECT_EQ(DecodeSound(EncodeOgg(MakeTone(3, 22050, 0.1), 3, 22050)), nullptr);
  EXPECT_NE(log.Text().find("unsupported Ogg Vorbis format: 3 channels"), std::string::npos) << log.Text();
}

TEST(OggFormatReaderTest, CursorReadsToTheEndWrapsAndSeeks) {
  const std::vector<int16_t> tone = MakeTone(2, 22050, 0.3);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(EncodeOgg(tone, 2, 22050));
  ASSERT_NE(decoder, nullptr);
  const uint32_t length = decoder->Length();

  cSoundCursor once;
  decoder->Rewind(once);
  const std::string whole = ReadBytes(*decoder, once, length + 1000);
  EXPECT_EQ(whole.size(), length);
  EXPECT_TRUE(once.finished);
  EXPECT_EQ(ReadBytes(*decoder, once, 1000), "");

  cSoundCursor looping;
  looping.loop = true;
  decoder->Rewind(looping);
  const std::string twice = ReadBytes(*decoder, looping, 2 * length);
  EXPECT_EQ(twice.size(), 2u * length);
  EXPECT_EQ(twice.substr(length), whole);
  EXPECT_FALSE(looping.finished);

  cSoundCursor seeking;
  decoder->SeekToSample(seeking, 1000);
  EXPECT_EQ(ReadBytes(*decoder, seeking, 400), whole.substr(1000 * 4, 400));
  EXPECT_EQ(seeking.position, 1100u);
}

TEST(OggFormatReaderTest, ASeekErrorIsLoggedAndFinishesTheCursor) {
  const std::vector<int16_t> tone = MakeTone(1, 22050, 0.2);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(EncodeOgg(tone, 1, 22050));
  ASSERT_NE(decoder, nullptr);
  cSoundCursor cursor;
  decoder->SeekToSample(cursor, 1000000);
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
  file[setup + kSpoiledByte] = static_cast<char>(file[setup + kSpoiledByte] ^ 0x80);
  ResealOggPages(file);

  struct Case {
    const char* name;
    bool loop;
    uint64_t frame;
  };
  for (const Case& c : {Case{"start", false, 0}, Case{"looping", true, 0}, Case{"later sample", false, 1000}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<cSoundDecoder> decoder = DecodeSound(file);
    ASSERT_NE(decoder, nullptr);
    cSoundCursor cursor;
    cursor.loop = c.loop;
    decoder->SeekToSample(cursor, c.frame);
    cDebugCapture log;
    EXPECT_EQ(ReadBytes(*decoder, cursor, 4096), "");
    EXPECT_TRUE(cursor.finished);
    EXPECT_NE(log.Text().find("Error: ogg seek error -"), std::string::npos) << log.Text();

    log.Clear();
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
  const std::string expected = ReadBytes(*alone, reference, alone->Length());

  const std::string prefixes[] = {"junk", "OggS" + std::string(40, 'x'), ogg.substr(0, OggPageStarts(ogg).at(1)), ogg};
  for (const std::string& prefix : prefixes) {
    SCOPED_TRACE(prefix.size());
    std::unique_ptr<cStream> stream = StreamOf(prefix + ogg);
    stream->Seek(static_cast<int32_t>(prefix.size()), cStream::kBegin);
    std::unique_ptr<cSoundDecoder> decoder = cOggFormatReader::Create(stream);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Length(), tone.size() * 2);
    cSoundCursor cursor;
    decoder->Rewind(cursor);
    EXPECT_EQ(ReadBytes(*decoder, cursor, decoder->Length() + 100), expected);
  }
}

TEST(SoundDecoderThreadTest, TwoVoicesReadOneWaveOnTwoThreads) {
  const std::string data = Pattern(4000);
  std::unique_ptr<cSoundDecoder> decoder = DecodeSound(MakeWave(StereoWave(data)));
  ASSERT_NE(decoder, nullptr);
  auto voice = [&](uint64_t firstFrame, bool& allRight) {
    cSoundCursor cursor;
    cursor.loop = true;
    decoder->SeekToSample(cursor, firstFrame);
    size_t offset = firstFrame * 4;
    allRight = true;
    for (int i = 0; i < 500; ++i) {
      const std::string bytes = ReadBytes(*decoder, cursor, 12);
      for (size_t j = 0; j < bytes.size(); ++j) allRight &= bytes[j] == data[(offset + j) % data.size()];
      offset += bytes.size();
    }
  };
  bool firstRight = false;
  bool secondRight = false;
  std::thread other(voice, 0, std::ref(firstRight));
  voice(333, secondRight);
  other.join();
  EXPECT_TRUE(firstRight);
  EXPECT_TRUE(secondRight);
}
