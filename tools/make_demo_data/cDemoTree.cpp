/*
 * Holds demo files in memory, keyed by path relative to the output folder, and writes them out in
 * one pass. CopyFolder reads each regular file under a folder and hands it to Add, which refuses a
 * second file for a taken path and records a fault line. WriteTo recreates each output folder
 * empty, then writes every stored file and stops at the first failure.
 */
#include "cDemoTree.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

const std::vector<std::string>& cDemoTree::Folders() {
  static const std::vector<std::string> folders = {"data", "localization", "localization.test", "dataAudio_demo",
                                                   "splash"};
  return folders;
}

bool cDemoTree::Add(const std::string& path, std::string bytes) {
  if (!mFiles.emplace(path, std::move(bytes)).second) {
    mFaults.push_back("two files for " + path);
    return false;
  }
  return true;
}

bool cDemoTree::CopyFolder(const std::string& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    mFaults.push_back("no folder " + folder);
    return false;
  }
  bool copied = true;
  // The loop stops at the first listing error, which is reported after it.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->is_regular_file() || entry->path().filename() == "README.md") continue;
    std::ifstream file(entry->path(), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    // Add runs before the && so one duplicate still lets the rest of the folder be read.
    copied = Add(fs::relative(entry->path(), folder).generic_string(), std::move(bytes)) && copied;
  }
  if (error) mFaults.push_back("cannot list " + folder + ": " + error.message());
  return copied && !error;
}

bool cDemoTree::WriteTo(const std::string& outputFolder) const {
  std::error_code error;
  for (const std::string& folder : Folders()) {
    fs::remove_all(fs::path(outputFolder) / folder, error);
    if (error) return false;
    fs::create_directories(fs::path(outputFolder) / folder, error);
    if (error) return false;
  }
  for (const auto& [path, bytes] : mFiles) {
    const fs::path target = fs::path(outputFolder) / path;
    fs::create_directories(target.parent_path(), error);
    std::ofstream file(target, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // A small file's bytes reach the disk only as it closes.
    file.close();
    // error here holds only this file's create_directories result; a failed open or write shows in
    // the stream state.
    if (error || !file) return false;
  }
  return true;
}
