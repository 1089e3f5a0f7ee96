// Fuzz harness: the game configuration document, parsed and read as start-up reads it. Whatever it
// holds, every entry read comes from an element of the document.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"
#include "sources/cGameConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cXmlDocument document;
  document.Parse(bytes);
  cGameConfig config;
  config.Read(document.Root());
  const size_t entries = config.texts.size() + config.fonts.size() + config.cursors.size();
  if (entries > size) std::abort();
  return 0;
}
