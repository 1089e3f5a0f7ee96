#pragma once
// The sound readers in the order they are tried; turns a stream of a sound file's bytes into the
// decoder of the first reader that accepts the content, whatever the file is named.

#include <memory>
#include <string>
#include <vector>

#include "source/core/cSingleton.h"
#include "source/sound/cSoundDecoder.h"

class cSoundFormatRegistry : public cSingletonService<cSoundFormatRegistry> {
 public:
  // Takes the stream only when it returns a decoder; may move the stream's position. The name is
  // the file's, for the reader's log lines.
  using Reader = std::unique_ptr<cSoundDecoder> (*)(std::unique_ptr<cStream>& stream, const std::string& name);

  using cSingletonService::cSingletonService;

  // Appends the reader unless it is listed already.
  void AddReader(Reader reader);
  // The decoder of the first reader that accepts the stream, or none (the stream is deleted).
  std::unique_ptr<cSoundDecoder> CreateDecoder(std::unique_ptr<cStream> stream, const std::string& name);

 private:
  std::vector<Reader> mReaders;
};

inline cSoundFormatRegistry* GetSoundFormatRegistry() { return cSoundFormatRegistry::Instance(); }
