// Fuzz harness: a localisation text document (the game's texts), parsed and read into the text
// manager as start-up reads it, then looked up by keys of every depth.

#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cResourceDescriptor descriptor;
  descriptor.SetStream(StreamOfInput(data, size).release());
  cResourceXml document("fuzz_texts", descriptor);
  cXmlResourceRef reference(&document);
  // The process's manager, as the game's: the texts of every input stay in it, a few bytes each.
  cTextManager* texts = GetTextManager();
  texts->LoadTexts(reference);
  for (const char* key : {"phrase", "section\\phrase", "chapter\\section\\phrase", "a\\b\\c\\d", "\\", ""})
    texts->Get(key);
  return 0;
}
