// Fuzz harness: the XML parser, the writer over whatever tree a parse leaves, and parsing again
// into a document while a node of its last parse is kept elsewhere, and once none is.

#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cXmlDocument document;
  document.Parse(bytes);
  cXmlDocument reparsed;
  reparsed.Parse(document.ToText());

  cXmlDocument keeper("keeper");
  if (cXmlNode* first = document.Root().FirstChild()) {
    first->SetAttribute("kept", first->Text());
    keeper.Root().AppendChild(first);
  }
  document.Parse(bytes);
  reparsed.Parse(bytes);
  keeper.ToText();
  return 0;
}
