// Fuzz harness: the counted readers of the binary stream functions, each from the input's start.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/core/StreamFunctions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> stream = StreamOfInput(data, size);
  std::string text;
  // Only the reading itself is exercised here; none of the readers' results or outputs are checked
  // afterwards.
  ReadString(*stream, text);
  // Each reader starts again from the first byte, so every one of them takes the whole input as
  // its own format rather than whatever the reader before it left unread.
  stream->Seek(0, cStream::kBegin);
  std::u16string wide;
  ReadWideString(*stream, wide);
  stream->Seek(0, cStream::kBegin);
  std::vector<std::string> list;
  ReadStringList(*stream, list);
  stream->Seek(0, cStream::kBegin);
  std::map<std::string, std::u16string> map;
  ReadWideStringMap(*stream, map);
  stream->Seek(0, cStream::kBegin);
  uint32_t count = 0;
  ReadCount(*stream, 1, "fuzz item", count);
  return 0;
}
