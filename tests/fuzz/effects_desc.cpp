// Fuzz harness: the game panel's effects document "effects_desc" parsed and read into the panel's
// effects; there is never more than one effect per byte of the document.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"
#include "sources/PanelEffects.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cXmlDocument document;
  document.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  cPanelEffectMap effects;
  ReadPanelEffects(document.Root(), effects);
  if (effects.size() > size) std::abort();
  return 0;
}
