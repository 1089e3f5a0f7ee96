#pragma once
// Lists the folders and files that match a pattern ("*.*", "vt2_*.txt", or a plain name as an
// existence test), sorted by name. With the prefix flag, files carry the current folder in front.
// A folder that could not be read whole leaves the lists with what was read, and says so.

#include <string>
#include <vector>

#include "sources/win32/cPathInfo.h"

class cFileFinder {
 public:
  cFileFinder(const std::string& pattern, bool prefix);

  // Empties both lists and scans again.
  void Scan();

  const std::vector<std::string>& Folders() const { return mFolders; }
  const std::vector<cPathInfo>& Files() const { return mFiles; }
  size_t FolderCount() const { return mFolders.size(); }
  size_t FileCount() const { return mFiles.size(); }
  // False when the system would not open the folder or failed while reading it (a missing folder
  // is read whole: it holds nothing).
  bool IsComplete() const { return mComplete; }

 private:
  std::string mPattern;
  std::vector<std::string> mFolders;
  std::vector<cPathInfo> mFiles;
  bool mPrefix;
  bool mComplete = true;
};
