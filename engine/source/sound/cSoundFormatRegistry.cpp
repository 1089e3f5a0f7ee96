/*
 * Keeps an ordered list of readers with no duplicates and tries each one on a stream in turn.
 */
#include "source/sound/cSoundFormatRegistry.h"

#include <algorithm>

void cSoundFormatRegistry::AddReader(Reader reader) {
  if (std::find(mReaders.begin(), mReaders.end(), reader) == mReaders.end()) mReaders.push_back(reader);
}

std::unique_ptr<cSoundDecoder> cSoundFormatRegistry::CreateDecoder(std::unique_ptr<cStream> stream,
                                                                  const std::string& name) {
  for (Reader reader : mReaders) {
    // A reader that refuses may have moved the stream, so the position is restored before the next
    // reader tries.
    const uint32_t position = stream->Seek(0, cStream::kCurrent);
    if (std::unique_ptr<cSoundDecoder> decoder = reader(stream, name)) return decoder;
    stream->Seek(static_cast<int32_t>(position), cStream::kBegin);
  }
  return nullptr;
}
