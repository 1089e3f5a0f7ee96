#pragma once
// The sound readers in the order they are tried; turns a stream of a sound file's bytes into the
// decoder of the first reader that accepts the content, whatever the file is named.

#include <memory>
#include <vector>

#include "source/core/cSingleton.h"
#include "source/sound/cSoundDecoder.h"

class cSoundFormatRegistry : public cSingletonService<cSoundFormatRegistry> {
 public:
  // Takes the stream only when it returns a decoder; may move the stream's position.
  using Reader = std::unique_ptr<cSoundDecoder> (*)(std::unique_ptr<cStream>& stream);

  using cSingletonService::cSingletonService;

  // Appends the reader unless it is listed already.
  void AddReader(Reader reader);
  // The decoder of the first reader that accepts the stream, or none (the stream is deleted).
  std::unique_ptr<cSoundDecoder> CreateDecoder(std::unique_ptr<cStream> stream);

 private:
  std::vector<Reader> mReaders;
};

inline cSoundFormatRegistry* GetSoundFormatRegistry() { return cSoundFormatRegistry::Instance(); }
