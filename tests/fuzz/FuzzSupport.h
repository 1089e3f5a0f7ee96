#pragma once
// Shared by the fuzz harnesses: a quiet engine log, inputs as streams, and a run through a sound
// decoder the way voices use one.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/DebugOutput.h"
#include "source/core/cMemoryStream.h"
#include "source/sound/cSoundDecoder.h"

// Damaged input is logged on nearly every run; dropping that text keeps libFuzzer's report
// readable and the runs fast.
inline void SilenceEngineLog() {
  SetDebugOutputSink([](std::string_view) {});
}

inline std::unique_ptr<cMemoryStream> StreamOfInput(const uint8_t* data, size_t size) {
  auto stream = std::make_unique<cMemoryStream>();
  stream->Write(data, static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX)));
  stream->Seek(0, cStream::kBegin);
  return stream;
}

// Reads from the start, loops once around, and reads after seeks to a few frames, the last of
// them chosen by the input; every read is bounded so that a long valid sound stays quick.
inline void ExerciseDecoder(cSoundDecoder& decoder, uint64_t chosenFrame) {
  static char buffer[16384];
  decoder.Duration();
  const uint32_t length = decoder.Length();
  cSoundCursor once;
  decoder.Rewind(once);
  for (int i = 0; i < 8 && !once.finished; ++i) decoder.Read(once, buffer, sizeof buffer);

  cSoundCursor looping;
  looping.loop = true;
  decoder.Rewind(looping);
  for (int i = 0; i < 4 && !looping.finished; ++i) decoder.Read(looping, buffer, std::min<uint32_t>(length + 1, 4096));

  for (uint64_t frame : {uint64_t{1}, uint64_t{length} / 2, chosenFrame}) {
    cSoundCursor seeking;
    decoder.SeekToSample(seeking, frame);
    decoder.Read(seeking, buffer, 1024);
  }
}

// A frame number from the input's last bytes.
inline uint64_t FrameChosenBy(const uint8_t* data, size_t size) {
  uint64_t frame = 0;
  for (size_t i = size - std::min<size_t>(size, 3); i < size; ++i) frame = frame << 8 | data[i];
  return frame;
}
