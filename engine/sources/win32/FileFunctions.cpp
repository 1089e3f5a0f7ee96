/*
 * Wraps the platform file functions for UTF-8 paths and keeps a process-wide stack of entered
 * folders. PushDirectory saves the folder it leaves, and PopDirectory returns to the newest saved
 * one.
 */
#include "sources/win32/FileFunctions.h"

#include <vector>

#include "platform/files/FileSystem.h"

namespace {

std::vector<std::string>& DirectoryStack() {
  static std::vector<std::string> stack;
  return stack;
}

}  // namespace

const std::string& GetCurrentFolder() {
  static std::string current;
  current = GetWorkingFolder();
  return current;
}

bool SetCurrentFolder(const std::string& path) { return SetWorkingFolder(path); }

bool PushDirectory(const std::string& path) {
  // Copied before the change, because the string GetCurrentFolder returns is overwritten by its
  // next call. It is pushed only once the folder was entered, so a failure leaves the stack
  // unchanged.
  std::string current = GetCurrentFolder();
  if (!SetCurrentFolder(path)) return false;
  DirectoryStack().push_back(std::move(current));
  return true;
}

void PopDirectory() {
  std::vector<std::string>& stack = DirectoryStack();
  if (stack.empty()) return;
  // A failed return is ignored, and the entry is dropped anyway.
  SetCurrentFolder(stack.back());
  stack.pop_back();
}

void CreateDirectories(const std::string& path) {
  if (path.empty() || FolderExists(path)) return;
  const size_t slash = path.rfind('\\');
  // Parents are created first. For "a\b\c" with none existing, this makes "a", then "a\b", then
  // "a\b\c".
  if (slash != std::string::npos && slash != 0) CreateDirectories(path.substr(0, slash));
  MakeFolder(path);
}

bool FileExistsUtf8(const std::string& path) { return FileExists(path); }

cPathKind PathKindUtf8(const std::string& path) { return KindOfPath(path); }

bool DeleteFileUtf8(const std::string& path) { return RemoveFile(path); }

bool CopyFileUtf8(const std::string& source, const std::string& target) { return CopyFileOver(source, target); }

bool MoveFileByCopy(const std::string& source, const std::string& target) {
  // The && means the source is deleted only after the copy succeeded.
  return CopyFileOver(source, target) && RemoveFile(source);
}

bool ReplaceFileUtf8(const std::string& source, const std::string& target) { return MoveFileOver(source, target); }

bool MoveFileToFreePathUtf8(const std::string& source, const std::string& target) {
  return MoveFileToFreeName(source, target);
}

std::string GetAppDataFolder() { return GetUserDataFolder(); }
