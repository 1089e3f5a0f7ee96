/*
 * The constructor scans at once; each Scan rebuilds both lists from the system's folder listing,
 * skipping "." and "..".
 */
#include "sources/win32/cFileFinder.h"

#include "platform/files/FileSystem.h"
#include "sources/win32/FileFunctions.h"

cFileFinder::cFileFinder(const std::string& pattern, bool prefix) : mPattern(pattern), mPrefix(prefix) { Scan(); }

void cFileFinder::Scan() {
  mFolders.clear();
  mFiles.clear();
  std::string prefix;
  if (mPrefix) {
    prefix = GetCurrentFolder();
    // The backslash is added only when missing, so prefixed paths never get a doubled separator.
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  }
  std::vector<cFolderEntry> entries;
  mComplete = ListFolderEntries(mPattern, entries);
  for (const cFolderEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    // Folder names stay bare; only files carry the prefix.
    if (entry.folder)
      mFolders.push_back(entry.name);
    else
      mFiles.emplace_back(prefix + entry.name);
  }
}
