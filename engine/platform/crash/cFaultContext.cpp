/*
 * Reads one fault out of the siginfo_t and x86-64 ucontext_t a signal handler received, keeping
 * only pointers to them, so both must outlive the object. The constructor looks up the current
 * thread's stack bounds and, for a SIGSEGV raised by a fault, decides whether it is a stack
 * overflow. That flag, the signal and its si_code then select the exception name from the table.
 * ReadStack keeps every stack read inside the bounds, and WalkStack uses the unwinder, skipping
 * frames until it reaches the faulting instruction.
 */
#include "platform/crash/cFaultContext.h"

#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unwind.h>

#include <cstdio>
#include <cstring>

namespace {

// A fault this far below the lowest stack address (or inside the lowest page) is an
// overflow: a frame larger than the guard area may jump past it. Signal stacks keep this much
// free space above them (cAlternateSignalStack).
constexpr uint64_t kOverflowReach = 64 * 1024;

struct cExceptionName {
  int signal;
  int code;
  const char* name;
};

// Searched by exact signal and si_code pair, first match first; pairs not listed, and SIGABRT
// altogether, get no name.
constexpr cExceptionName kExceptionNames[] = {
    {SIGSEGV, SEGV_MAPERR, "EXCEPTION_ACCESS_VIOLATION"},
    {SIGSEGV, SEGV_ACCERR, "EXCEPTION_ACCESS_VIOLATION"},
    {SIGSEGV, SEGV_PKUERR, "EXCEPTION_ACCESS_VIOLATION"},
    {SIGSEGV, SI_KERNEL, "EXCEPTION_ACCESS_VIOLATION"},  // general protection: non-canonical address
    {SIGSEGV, SEGV_BNDERR, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {SIGBUS, BUS_ADRALN, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {SIGBUS, BUS_ADRERR, "EXCEPTION_IN_PAGE_ERROR"},
    {SIGBUS, BUS_OBJERR, "EXCEPTION_IN_PAGE_ERROR"},
    {SIGBUS, BUS_MCEERR_AR, "EXCEPTION_IN_PAGE_ERROR"},
    {SIGILL, ILL_ILLOPC, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_ILLOPN, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_ILLADR, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_ILLTRP, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_COPROC, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_BADSTK, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_PRVOPC, "EXCEPTION_PRIV_INSTRUCTION"},
    {SIGILL, ILL_PRVREG, "EXCEPTION_PRIV_INSTRUCTION"},
    {SIGFPE, FPE_INTDIV, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {SIGFPE, FPE_INTOVF, "EXCEPTION_INT_OVERFLOW"},
    {SIGFPE, FPE_FLTDIV, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {SIGFPE, FPE_FLTOVF, "EXCEPTION_FLT_OVERFLOW"},
    {SIGFPE, FPE_FLTUND, "EXCEPTION_FLT_UNDERFLOW"},  // the kernel reports denormal operands here too
    {SIGFPE, FPE_FLTRES, "EXCEPTION_FLT_INEXACT_RESULT"},
    {SIGFPE, FPE_FLTINV, "EXCEPTION_FLT_INVALID_OPERATION"},  // and x87 stack faults here
    {SIGFPE, FPE_FLTSUB, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {SIGTRAP, TRAP_BRKPT, "EXCEPTION_BREAKPOINT"},
    {SIGTRAP, SI_KERNEL, "EXCEPTION_BREAKPOINT"},  // int3 on x86-64
    {SIGTRAP, TRAP_TRACE, "EXCEPTION_SINGLE_STEP"},
};

const siginfo_t& Info(const void* signalInfo) { return *static_cast<const siginfo_t*>(signalInfo); }

// x86-64 Linux only: general registers are read from the gregs array by their REG_ index.
const greg_t* Registers(const void* machineContext) {
  return static_cast<const ucontext_t*>(machineContext)->uc_mcontext.gregs;
}

// Describes whichever thread calls it, here the one building the context; on false, low and high
// stay 0.
bool CurrentThreadStack(uint64_t& low, uint64_t& high) {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return false;
  void* address = nullptr;
  size_t size = 0;
  bool known = pthread_attr_getstack(&attributes, &address, &size) == 0;
  pthread_attr_destroy(&attributes);
  if (!known) return false;
  low = reinterpret_cast<uint64_t>(address);
  high = low + size;
  return true;
}

// State of one walk: frames are skipped until the unwinder has passed the signal frame.
struct cWalk {
  const cFaultContext* fault;
  const std::function<bool(const cStackFrame&)>* visit;
  // Set once the unwinder reaches the frame whose address equals the faulting instruction; every
  // later frame is reported.
  bool started = false;
};

}  // namespace

cFaultContext::cFaultContext(int signal, const void* signalInfo, const void* machineContext)
    : mSignal(signal), mSignalInfo(signalInfo), mMachineContext(machineContext) {
  if (!CurrentThreadStack(mStackLow, mStackHigh)) return;
  // A si_code of 0 or below means a process sent the signal (kill, raise) instead of a fault
  // raising it, so there is no fault address to test.
  if (signal != SIGSEGV || SignalCode() <= 0) return;
  uint64_t address = FaultAddress();
  // An overflow is an address from 64 KiB below the stack's low end up into its lowest page: with
  // low 0x7F0000, a fault at 0x7E8000 gives 0x7F8000 >= low and lies below 0x7F1000.
  mStackOverflow = address + kOverflowReach >= mStackLow && address < mStackLow + 4096;
}

int cFaultContext::SignalCode() const { return Info(mSignalInfo).si_code; }

const char* cFaultContext::ExceptionName() const {
  return ExceptionNameFor(mSignal, SignalCode(), mStackOverflow);
}

const char* cFaultContext::ExceptionNameFor(int signal, int code, bool stackOverflow) {
  // Tested before the table so that an overflow is not named by its si_code as an access
  // violation.
  if (signal == SIGSEGV && stackOverflow) return "EXCEPTION_STACK_OVERFLOW";
  for (const cExceptionName& entry : kExceptionNames) {
    if (entry.signal == signal && entry.code == code) return entry.name;
  }
  return nullptr;
}

const char* cFaultContext::SystemMessage() const { return strsignal(mSignal); }

uint64_t cFaultContext::FaultAddress() const { return reinterpret_cast<uint64_t>(Info(mSignalInfo).si_addr); }

uint64_t cFaultContext::InstructionAddress() const { return Registers(mMachineContext)[REG_RIP]; }

uint64_t cFaultContext::StackPointer() const { return Registers(mMachineContext)[REG_RSP]; }

unsigned cFaultContext::CodeSegment() const { return Registers(mMachineContext)[REG_CSGSFS] & 0xFFFF; }

void cFaultContext::FormatRegisters(char* buffer, size_t size) const {
  const greg_t* r = Registers(mMachineContext);
  auto value = [r](int index) { return static_cast<unsigned long long>(r[index]); };
  // The packed word holds CS in bits 0 to 15, GS in bits 16 to 31 and FS in bits 32 to 47, hence
  // the shifts below.
  uint64_t segments = r[REG_CSGSFS];
  std::snprintf(buffer, size,
                "RAX=%016llX  RBX=%016llX  RCX=%016llX  RDX=%016llX  RSI=%016llX  RDI=%016llX  R8=%016llX  "
                "R9=%016llX\n"
                "R10=%016llX  R11=%016llX  R12=%016llX  R13=%016llX  R14=%016llX  R15=%016llX  RBP=%016llX  "
                "RSP=%016llX  RIP=%016llX  FLG=%08llX\n"
                "CS=%04X   FS=%04X  GS=%04X",
                value(REG_RAX), value(REG_RBX), value(REG_RCX), value(REG_RDX), value(REG_RSI), value(REG_RDI),
                value(REG_R8), value(REG_R9), value(REG_R10), value(REG_R11), value(REG_R12), value(REG_R13),
                value(REG_R14), value(REG_R15), value(REG_RBP), value(REG_RSP), value(REG_RIP), value(REG_EFL),
                static_cast<unsigned>(segments & 0xFFFF), static_cast<unsigned>((segments >> 32) & 0xFFFF),
                static_cast<unsigned>((segments >> 16) & 0xFFFF));
}

// Stack memory holds the sanitizer's red zones between locals: copy it byte by byte, unchecked.
__attribute__((no_sanitize("address"))) bool cFaultContext::ReadStack(uint64_t address, void* out,
                                                                     size_t size) const {
  // Written as a difference so that address + size cannot wrap: with high 0x2000, address 0x1FF8
  // and size 16, the difference 8 < 16 gives false.
  if (address < mStackLow || address > mStackHigh || mStackHigh - address < size) return false;
  const volatile unsigned char* from = reinterpret_cast<const volatile unsigned char*>(address);
  unsigned char* to = static_cast<unsigned char*>(out);
  for (size_t i = 0; i < size; ++i) to[i] = from[i];
  return true;
}

void cFaultContext::WalkStack(const std::function<bool(const cStackFrame&)>& visit) const {
  cWalk walk{this, &visit};
  auto step = [](_Unwind_Context* context, void* argument) {
    cWalk& walk = *static_cast<cWalk*>(argument);
    int beforeInstruction = 0;
    // beforeInstruction is nonzero for a signal frame, whose address is the faulting instruction
    // itself and not a return address.
    uint64_t address = _Unwind_GetIPInfo(context, &beforeInstruction);
    // The handler's own frames and the signal trampoline lie above the faulting frame.
    if (!walk.started && address != walk.fault->InstructionAddress()) return _URC_NO_REASON;
    walk.started = true;
    cStackFrame frame;
    frame.address = address;
    frame.isReturnAddress = beforeInstruction == 0;
    // The four words at the frame's CFA; a failed read leaves them zero.
    walk.fault->ReadStack(_Unwind_GetCFA(context), frame.parameters, sizeof(frame.parameters));
    // visit returning false stops the backtrace through _URC_END_OF_STACK.
    return (*walk.visit)(frame) ? _URC_NO_REASON : _URC_END_OF_STACK;
  };
  _Unwind_Backtrace(step, &walk);
  if (walk.started) return;
  // The unwinder could not pass the signal frame: report the faulting instruction alone.
  cStackFrame frame;
  frame.address = InstructionAddress();
  visit(frame);
}
