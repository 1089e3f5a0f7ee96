#pragma once
// What the crash handler knows about one fault: the signal, the faulting thread's registers
// and stack, and the exception name the crash log gives it.

#include <cstddef>
#include <cstdint>
#include <functional>

// One frame of a stack walk: its code address and the four stack words at its frame address
// (the slots where a 32-bit x86 caller left the first four arguments).
struct cStackFrame {
  uint64_t address = 0;
  bool isReturnAddress = false;  // every frame but the faulting one
  uint64_t parameters[4] = {};
};

class cFaultContext {
 public:
  // The signal number with the siginfo_t and ucontext_t the kernel handed to the handler.
  cFaultContext(int signal, const void* signalInfo, const void* machineContext);

  int Signal() const { return mSignal; }
  int SignalCode() const;
  // The name of the exception this fault stands for, or nullptr when no name fits.
  const char* ExceptionName() const;
  // The system's text for the signal, for faults without a name.
  const char* SystemMessage() const;
  bool IsStackOverflow() const { return mStackOverflow; }

  // The address the faulting access went to (for faults that have one).
  uint64_t FaultAddress() const;
  uint64_t InstructionAddress() const;
  uint64_t StackPointer() const;
  unsigned CodeSegment() const;
  // The faulting thread's stack, lowest and one past the highest address (0, 0 when unknown).
  uint64_t StackLow() const { return mStackLow; }
  uint64_t StackHigh() const { return mStackHigh; }

  // Copies bytes of the faulting thread's stack; false when they do not lie inside it.
  bool ReadStack(uint64_t address, void* out, size_t size) const;

  // The register dump: three lines of x86-64 registers, cut to fit the buffer.
  void FormatRegisters(char* buffer, size_t size) const;

  // Walks the faulting thread's stack from the faulting instruction outwards; the walk ends
  // when the unwinder does or when visit returns false.
  void WalkStack(const std::function<bool(const cStackFrame&)>& visit) const;

  // The exception name for a signal and its si_code; a stack overflow is a SIGSEGV that the
  // caller recognised by its fault address.
  static const char* ExceptionNameFor(int signal, int code, bool stackOverflow);

 private:
  int mSignal;
  const void* mSignalInfo;
  const void* mMachineContext;
  uint64_t mStackLow = 0;
  uint64_t mStackHigh = 0;
  bool mStackOverflow = false;
};
