/*
 * Writes the crash dump as plain text with POSIX calls: a header with the signal, code and fault
 * address, then the register dump, a copy of /proc/self/maps and a hexadecimal image of the
 * faulting thread's stack, closed by "end". Every piece goes through one cDumpWriter, which stops
 * after the first failed write and remembers the failure. WriteCrashDump reports success only if
 * every write and the close succeeded.
 */
#include "platform/crash/CrashDump.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/crash/cFaultContext.h"

namespace {

// Caps the stack image at 64 KiB, which is at most 4096 lines of 16 bytes.
constexpr uint64_t kMaxStackBytes = 64 * 1024;
constexpr uint64_t kBytesPerLine = 16;

// Engine paths use backslashes; they are turned into slashes before open.
std::string OsPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Writes the whole text; false on the first failed write.
class cDumpWriter {
 public:
  explicit cDumpWriter(int file) : mFile(file) {}

  void Text(const char* text, size_t length) {
    while (mGood && length > 0) {
      // A short write continues from where it stopped. Zero or an error marks the writer bad, and
      // later calls write nothing.
      ssize_t written = write(mFile, text, length);
      if (written <= 0) {
        mGood = false;
        return;
      }
      text += written;
      length -= static_cast<size_t>(written);
    }
  }
  void Text(const char* text) { Text(text, std::strlen(text)); }
  bool Good() const { return mGood; }

 private:
  int mFile;
  bool mGood = true;
};

void WriteMaps(cDumpWriter& out) {
  // If the map file cannot be opened, the "maps" heading is followed by nothing.
  int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  char chunk[4096];
  ssize_t length;
  while ((length = read(maps, chunk, sizeof(chunk))) > 0) out.Text(chunk, static_cast<size_t>(length));
  close(maps);
}

// The stack from the stack pointer upwards, as hexadecimal lines "address: bytes".
void WriteStack(cDumpWriter& out, const cFaultContext& fault) {
  uint64_t low = fault.StackPointer();
  // A stack pointer outside the thread's stack bounds gives a zero-size section instead of reading
  // unknown memory.
  if (low < fault.StackLow() || low >= fault.StackHigh()) {
    out.Text("stack 0000000000000000 0\n");
    return;
  }
  // Rounds down to whole lines. For example, 0x1238 bytes to the top gives 0x1230 (4656 bytes, 291
  // lines), and anything over 64 KiB is cut to 65536.
  uint64_t size = std::min(fault.StackHigh() - low, kMaxStackBytes) & ~(kBytesPerLine - 1);
  char line[128];
  std::snprintf(line, sizeof(line), "stack %016llX %llu\n", static_cast<unsigned long long>(low),
                static_cast<unsigned long long>(size));
  out.Text(line);
  for (uint64_t offset = 0; offset < size; offset += kBytesPerLine) {
    unsigned char bytes[kBytesPerLine];
    fault.ReadStack(low + offset, bytes, sizeof(bytes));
    // A line is 16 hex digits, a colon and sixteen " XX" groups: 66 characters with the newline,
    // well inside the 128-byte buffer.
    int used = std::snprintf(line, sizeof(line), "%016llX:", static_cast<unsigned long long>(low + offset));
    for (uint64_t i = 0; i < kBytesPerLine; ++i) {
      used += std::snprintf(line + used, sizeof(line) - used, " %02X", bytes[i]);
    }
    std::snprintf(line + used, sizeof(line) - used, "\n");
    out.Text(line);
  }
}

}  // namespace

bool WriteCrashDump(const std::string& path, const cFaultContext& fault) {
  int file = open(OsPath(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  cDumpWriter out(file);
  char text[1024];
  std::snprintf(text, sizeof(text), "CRASHDUMP 1\nsignal %d code %d address %016llX\n", fault.Signal(),
                fault.SignalCode(), static_cast<unsigned long long>(fault.FaultAddress()));
  out.Text(text);
  out.Text("registers\n");
  fault.FormatRegisters(text, sizeof(text));
  out.Text(text);
  out.Text("\nmaps\n");
  WriteMaps(out);
  WriteStack(out, fault);
  out.Text("end\n");
  // The writer's state is read before close, and the file is closed even after a failed write.
  bool good = out.Good();
  return close(file) == 0 && good;
}
