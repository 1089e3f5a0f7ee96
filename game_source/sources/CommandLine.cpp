/*
 * Reads the start-up command line. A "-pack" anywhere hands the whole text to the packing mode;
 * otherwise each "-loc" word followed by another word adds a localisation source, in order.
 */
#include "sources/CommandLine.h"

#include <string>
#include <vector>

#include "source/resource/cResourceManager.h"
#include "sources/ResourcePacking.h"
#include "sources/win32/ProcessEntry.h"

namespace {

constexpr int kPackingFailed = 1;

}  // namespace

bool HandleCommandLine(const char* text, int& exitCode) {
  exitCode = 0;
  const std::string commandLine = text != nullptr ? text : "";
  // A plain text search: "-pack" inside another word counts too.
  if (commandLine.find("-pack") != std::string::npos) {
    if (!RunPackingMode(commandLine)) exitCode = kPackingFailed;
    return false;
  }
  std::vector<std::string> words;
  SplitCommandLine(words, commandLine.c_str());
  // The bound i + 1 < size ignores a trailing "-loc" with no name after it; "-loc fr" adds
  // "localization.fr".
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "-loc") GetResourceManager()->AddSource("localization." + words[i + 1]);
  }
  return true;
}
