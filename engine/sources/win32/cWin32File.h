#pragma once
// Owns one open system file, opened by UTF-8 path with the engine's creation, access and share codes.

#include <string>

#include "platform/files/FileOpenModes.h"

class cWin32File {
 public:
  // The open codes, under the names the engine's callers use (meanings in FileOpenModes.h).
  static constexpr int kCreateAlways = FileOpen::kCreateAlways;
  static constexpr int kCreateNew = FileOpen::kCreateNew;
  static constexpr int kOpenAlways = FileOpen::kOpenAlways;
  static constexpr int kOpenExisting = FileOpen::kOpenExisting;
  static constexpr int kAccessExecute = FileOpen::kAccessExecute;
  static constexpr int kAccessRead = FileOpen::kAccessRead;
  static constexpr int kAccessWrite = FileOpen::kAccessWrite;
  static constexpr int kShareDelete = FileOpen::kShareDelete;
  static constexpr int kShareRead = FileOpen::kShareRead;
  static constexpr int kShareWrite = FileOpen::kShareWrite;
  static constexpr int kInvalidHandle = -1;

  // A failed open is logged and leaves the handle invalid.
  cWin32File(const std::string& path, int creation, int access, int share);
  virtual ~cWin32File();
  cWin32File(const cWin32File&) = delete;
  cWin32File& operator=(const cWin32File&) = delete;

  int Handle() const { return mHandle; }
  bool IsValid() const { return mHandle != kInvalidHandle; }

 private:
  int mHandle = kInvalidHandle;
};
