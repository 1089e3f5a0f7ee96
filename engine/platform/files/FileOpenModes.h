#pragma once
// The codes an open takes: how the file is created, and which access is asked for. The engine's
// file classes pass them through unchanged from the callers.

namespace FileOpen {

// Creation codes.
constexpr int kCreateAlways = 0;  // create or truncate
constexpr int kCreateNew = 1;     // create only when missing
constexpr int kOpenAlways = 2;    // open or create
constexpr int kOpenExisting = 3;  // any other value means the same

// Access bits.
constexpr int kAccessExecute = 1;  // adds nothing to a descriptor
constexpr int kAccessRead = 2;
constexpr int kAccessWrite = 4;

// Share bits: the system keeps no share modes, so they are accepted and ignored.
constexpr int kShareDelete = 1;
constexpr int kShareRead = 2;
constexpr int kShareWrite = 4;

}  // namespace FileOpen
