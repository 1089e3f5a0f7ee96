// Fuzz harness: the XML parser, and the writer over whatever tree a parse leaves.

#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cXmlDocument document;
  document.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  cXmlDocument reparsed;
  reparsed.Parse(document.ToText());
  return 0;
}
