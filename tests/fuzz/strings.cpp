// Fuzz harness: the game's dialogue document "strings" parsed and read into the dialogue table;
// every line read must keep a speaker name without blanks at either end.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "source/core/cXmlDocument.h"
#include "sources/DialogTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cXmlDocument document;
  document.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const cDialogTable table = ReadDialogTable(document.Root());
  for (const auto& [dialog, entries] : table) {
    for (const auto& [entry, lines] : entries) {
      for (const cDialogLine& line : lines) {
        if (!line.speaker.empty() &&
            (static_cast<unsigned char>(line.speaker.front()) <= 32 ||
             static_cast<unsigned char>(line.speaker.back()) <= 32)) {
          std::abort();
        }
      }
    }
  }
  return 0;
}
