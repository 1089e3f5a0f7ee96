#include "sources/ResourcePacking.h"

#include "platform/files/FileSystem.h"
#include "source/Archiver/cArchiver.h"
#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceManager.h"
#include "source/windows/ProfileFiles.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/cFileFinder.h"

namespace {

const char* const kSourceFile = "sources\\ResourcePacking";
constexpr const char* kDefaultOutputFolder = "../data";
constexpr const char* kLanguageOption = "-loc";

bool Contains(const std::string& text, const char* option) { return text.find(option) != std::string::npos; }

// Packs the open source into out\name; an archive that fails leaves the file as it was.
bool PackArchive(const std::string& source, const std::string& out, int mode) {
  const std::string target = out + "\\" + source;
  cMemoryStream archive;
  if (!GetResourceManager()->PackSource(source, archive, mode)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not pack %s into %s", source.c_str(), target.c_str());
    return false;
  }
  return ReplaceFileWithBytes(target, archive);
}

// Adds each folder of the pattern as a source, packs it and removes it again.
bool PackFolders(const char* pattern, const std::string& out, int mode) {
  bool packed = true;
  const cFileFinder listing(pattern, false);
  for (const std::string& folder : listing.Folders()) {
    cResourceManager* manager = GetResourceManager();
    manager->AddSource(folder);
    packed = PackArchive(folder, out, mode) && packed;
    manager->RemoveSource(folder);
  }
  return packed;
}

}  // namespace

std::string PackingOutputFolder(const std::vector<std::string>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == kLanguageOption) {
      ++i;
    } else if (words[i].empty() || words[i][0] != '-') {
      return words[i];
    }
  }
  return kDefaultOutputFolder;
}

bool RunPackingMode(const std::string& commandLine) {
  std::vector<std::string> words;
  SplitCommandLine(words, commandLine.c_str());
  return PackResources(PackingOutputFolder(words), !Contains(commandLine, "-no_compress"),
                       Contains(commandLine, "-reorder"));
}

bool PackResources(const std::string& out, bool compress, bool reorder) {
  ByteSwapOnWrite = reorder;
  CreateDirectories(out);
  if (!FolderExists(out)) {
    LogAt(cLog::kError, kSourceFile, 0, "Could not make the output folder %s: nothing is packed", out.c_str());
    return false;
  }
  const int mode = compress ? cArchiver::kDefaultMethod : cArchiver::kStored;
  bool packed = PackArchive("data", out, mode);
  // The localisation source opened at start-up is opened again below with the other localisation
  // folders, packed and closed like them.
  GetResourceManager()->RemoveSource("localization");
  packed = PackFolders("localization*", out, mode) && packed;
  // Sound archives are streamed from; they are never compressed.
  packed = PackFolders("dataAudio*", out, cArchiver::kStored) && packed;
  return packed;
}
