#pragma once
// The demo data being made: files by their path under the output folder, written out in one go.
// Writing replaces the output's own folders whole, so nothing of an earlier run stays behind,
// and leaves anything else in the output folder (a game's logs) alone.

#include <map>
#include <string>
#include <vector>

class cDemoTree {
 public:
  // The folders the game adds as resource sources, under the output folder.
  static const std::vector<std::string>& Folders();

  // Adds the file; false (and nothing changes) when the path is taken already, which is a fault of
  // the catalogue.
  bool Add(const std::string& path, std::string bytes);
  bool Has(const std::string& path) const { return mFiles.count(path) != 0; }
  const std::map<std::string, std::string>& Files() const { return mFiles; }

  // Adds every file under the folder but its README.md files, at the same relative path.
  bool CopyFolder(const std::string& folder);
  // Empties the output's folders and writes every file; false when a write fails.
  bool WriteTo(const std::string& outputFolder) const;

  // Faults met while adding, one line each.
  void AddFault(std::string fault) { mFaults.push_back(std::move(fault)); }
  const std::vector<std::string>& Faults() const { return mFaults; }

 private:
  std::map<std::string, std::string> mFiles;
  std::vector<std::string> mFaults;
};
