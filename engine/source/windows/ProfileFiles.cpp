/*
 * Gives the profile folder from the configuration and wraps the reads and writes of profile files.
 * A write goes to a temporary file in the target's folder that then replaces the target, so a
 * failed write leaves the old file; a damaged file is copied beside itself under a suffix.
 */
#include "source/windows/ProfileFiles.h"

#include "source/core/cConfig.h"
#include "source/core/cFileStream.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "sources/win32/FileFunctions.h"

namespace {

const char* const kSourceFile = "source\\windows\\ProfileFiles";

std::string FolderOf(const std::string& path) {
  const size_t separator = path.rfind('\\');
  // A path with no backslash, such as "list.dat", puts the temporary file in the current folder
  // ".".
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

}  // namespace

std::string GetProfileFolder() {
  const std::string folder = GetConfig()->Get("engine_directory");
  if (folder.empty())
    LogAt(cLog::kError, kSourceFile, 0, "No engine_directory is set: player profiles are not kept");
  return folder;
}

bool ReadWholeFile(const std::string& path, cMemoryStream& bytes) {
  if (path.empty() || !FileExistsUtf8(path)) return false;
  cFileStream file(path, cWin32File::kOpenExisting, cWin32File::kAccessRead, cWin32File::kShareRead);
  if (!file.IsOpen()) return false;
  bytes = file;
  return true;
}

bool ReplaceFileWithBytes(const std::string& path, cMemoryStream& bytes) {
  const std::string temporaryPath = FolderOf(path) + "\\temp_file";
  bool written = false;
  {
    cFileStream file(temporaryPath, cWin32File::kCreateAlways,
                     cWin32File::kAccessRead | cWin32File::kAccessWrite, 0);
    // A short write counts as failure, since written needs the full byte count; the block closes
    // the file before the rename.
    written = file.IsOpen() && file.Write(bytes.Data(), bytes.Size()) == bytes.Size();
  }
  if (written && ReplaceFileUtf8(temporaryPath, path)) return true;
  LogAt(cLog::kError, kSourceFile, 0, "Could not save %s: the file stays as it was", path.c_str());
  // A folder in the temporary file's place is not ours to remove.
  if (FileExistsUtf8(temporaryPath)) DeleteFileUtf8(temporaryPath);
  return false;
}

std::string KeepDamagedCopy(const std::string& path) {
  const std::string copyPath = path + kDamagedCopySuffix;
  if (!CopyFileUtf8(path, copyPath))
    LogAt(cLog::kError, kSourceFile, 0, "Could not keep a copy of %s", path.c_str());
  // The copy's path is returned even when the copy failed.
  return copyPath;
}
