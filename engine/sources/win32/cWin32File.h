#pragma once
// Owns one open system file, opened by UTF-8 path with the engine's creation, access and share codes.

#include <string>

class cWin32File {
 public:
  // Creation codes.
  static constexpr int kCreateAlways = 0;  // create or truncate
  static constexpr int kCreateNew = 1;     // create only when missing
  static constexpr int kOpenAlways = 2;    // open or create
  static constexpr int kOpenExisting = 3;  // any other value means the same
  // Access bits.
  static constexpr int kAccessExecute = 1;
  static constexpr int kAccessRead = 2;
  static constexpr int kAccessWrite = 4;
  // Share bits (the system keeps no share modes; they are accepted and ignored).
  static constexpr int kShareDelete = 1;
  static constexpr int kShareRead = 2;
  static constexpr int kShareWrite = 4;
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
