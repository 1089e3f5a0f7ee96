// The texts of the crash section, built from given facts (no crash needed).

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "library/debug/include/crash.h"

namespace {

// Builds a fixed broken-down time with no time zone involved; tm_mon counts from 0, so 1 is
// February and the texts below read 20240203 and 02-03-24.
std::tm CrashTime() {
  std::tm time{};
  time.tm_year = 2024 - 1900;
  time.tm_mon = 1;
  time.tm_mday = 3;
  time.tm_hour = 14;
  time.tm_min = 5;
  time.tm_sec = 9;
  return time;
}

}  // namespace

// The dump name packs year, month and day, then hours, minutes and seconds, with no separators,
// and joins it to the folder with a backslash. The date line orders month, day and two-digit year.
TEST(CrashTextTest, DumpNameAndDateLineCarryTheLocalTime) {
  EXPECT_EQ(CrashDumpPath("logs", CrashTime()), "logs\\crash_log_20240203-140509.dmp");
  EXPECT_EQ(CrashDateLine(CrashTime()), "Date: 02-03-24 14:05:09");
}

// The stack-overflow flag turns a SIGSEGV access violation into a stack overflow, but signals sent
// by a program stay unnamed even with the flag set, as the SIGFPE SI_USER case checks.
TEST(CrashTextTest, SignalsMapToExceptionNames) {
  struct {
    int signal;
    int code;
    bool stackOverflow;
    const char* name;
  } const cases[] = {
      {SIGSEGV, SEGV_MAPERR, false, "EXCEPTION_ACCESS_VIOLATION"},
      {SIGSEGV, SEGV_ACCERR, false, "EXCEPTION_ACCESS_VIOLATION"},
      {SIGSEGV, SEGV_MAPERR, true, "EXCEPTION_STACK_OVERFLOW"},
      {SIGBUS, BUS_ADRALN, false, "EXCEPTION_DATATYPE_MISALIGNMENT"},
      {SIGBUS, BUS_ADRERR, false, "EXCEPTION_IN_PAGE_ERROR"},
      {SIGILL, ILL_ILLOPN, false, "EXCEPTION_ILLEGAL_INSTRUCTION"},
      {SIGILL, ILL_PRVOPC, false, "EXCEPTION_PRIV_INSTRUCTION"},
      {SIGFPE, FPE_INTDIV, false, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
      {SIGFPE, FPE_INTOVF, false, "EXCEPTION_INT_OVERFLOW"},
      {SIGFPE, FPE_FLTDIV, false, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
      {SIGFPE, FPE_FLTINV, false, "EXCEPTION_FLT_INVALID_OPERATION"},
      {SIGFPE, FPE_FLTSUB, false, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
      {SIGTRAP, SI_KERNEL, false, "EXCEPTION_BREAKPOINT"},
      {SIGTRAP, TRAP_TRACE, false, "EXCEPTION_SINGLE_STEP"},
      // Signals sent by a program, and abort, have no exception name.
      {SIGSEGV, SI_USER, false, nullptr},
      {SIGABRT, SI_TKILL, false, nullptr},
      {SIGFPE, SI_USER, true, nullptr},
  };
  for (const auto& c : cases) {
    // Labels each failure with the signal's description and code, since one loop covers every
    // case.
    SCOPED_TRACE(std::string(strsignal(c.signal)) + " code " + std::to_string(c.code));
    const char* name = cFaultContext::ExceptionNameFor(c.signal, c.code, c.stackOverflow);
    EXPECT_STREQ(name, c.name);
  }
}

// The location fields run module path, symbol, symbol offset, source file, line and line offset.
// Offsets and the line print as four decimal digits, so 18 becomes +0018, and the module shows
// only its file name. A zero line offset drops the +bytes part. A zero symbol offset leaves only
// the symbol and a trailing space. An empty symbol ends the text at the address, and a null
// location names the module <UNKNOWN>.
TEST(CrashTextTest, FaultLineNamesWhatIsKnownAboutTheAddress) {
  cCodeLocation withLine{"/opt/game/bin/game", "cScene::Update", 18, "scene.cpp", 42, 6};
  cCodeLocation atLineStart{"/opt/game/bin/game", "cScene::Update", 18, "scene.cpp", 42, 0};
  cCodeLocation atSymbolStart{"/usr/lib/libfoo.so.1", "foo_run", 0, "", 0, 0};
  cCodeLocation noSymbol{"/usr/lib/libfoo.so.1", "", 0, "", 0, 0};
  struct {
    const cCodeLocation* location;
    const char* line;
  } const cases[] = {
      {&withLine,
       "game caused an EXCEPTION_ACCESS_VIOLATION in module game at 0033:0040102A, cScene::Update()+0018 "
       "byte(s), scene.cpp, line 0042+0006 byte(s)"},
      {&atLineStart,
       "game caused an EXCEPTION_ACCESS_VIOLATION in module game at 0033:0040102A, cScene::Update()+0018 "
       "byte(s), scene.cpp, line 0042"},
      {&atSymbolStart, "game caused an EXCEPTION_ACCESS_VIOLATION in module libfoo.so.1 at 0033:0040102A, foo_run "},
      {&noSymbol, "game caused an EXCEPTION_ACCESS_VIOLATION in module libfoo.so.1 at 0033:0040102A"},
      {nullptr, "game caused an EXCEPTION_ACCESS_VIOLATION in module <UNKNOWN> at 0033:0040102A"},
  };
  for (const auto& c : cases) {
    // Filled with other text first, so a leftover prefix would show if the function appended
    // instead of writing from the start.
    char text[1024] = "stale";
    DescribeFault(text, sizeof(text), "game", "EXCEPTION_ACCESS_VIOLATION", 0x33, 0x40102A, c.location);
    EXPECT_STREQ(text, c.line);
  }
}

// Parameter 2 is never set yet prints as zeros. Each parameter pads to eight hex digits and widens
// when longer, and the symbol offset 0x2A prints as decimal 0042.
TEST(CrashTextTest, StackLineShowsAddressParametersModuleAndSymbol) {
  cStackFrame frame;
  frame.address = 0x7F0012345678;
  frame.parameters[0] = 1;
  frame.parameters[1] = 0xABCDEF;
  frame.parameters[3] = 0x7FFC00001000;
  cCodeLocation location{"/opt/game/bin/game", "main", 0x2A, "", 0, 0};
  char text[1024];
  DescribeStackFrame(text, sizeof(text), 0x33, frame, location);
  EXPECT_STREQ(text, "0033:7F0012345678 (0x00000001 0x00ABCDEF 0x00000000 0x7FFC00001000) game, main()+0042 byte(s)");
}

// A 5000-character symbol must fill the buffer exactly, 1023 characters plus the terminator, with
// the fixed prefix intact; rfind from position 0 tests that the text starts with that prefix.
TEST(CrashTextTest, LongNamesAreCutToFitTheBuffer) {
  cCodeLocation location{"/opt/game/bin/game", std::string(5000, 'x'), 4, "", 0, 0};
  char text[1024];
  DescribeFault(text, sizeof(text), "game", "EXCEPTION_ACCESS_VIOLATION", 0x33, 0x1000, &location);
  EXPECT_EQ(std::strlen(text), sizeof(text) - 1);
  EXPECT_EQ(std::string(text).rfind("game caused an EXCEPTION_ACCESS_VIOLATION in module game at 0033:00001000, xxx", 0), 0u);
}

// The readable name loses its parameter list but keeps a return type where one is shown. A plain
// name such as main passes through unchanged.
TEST(CrashTextTest, SymbolsAreDemangledWithoutTheirParameters) {
  struct {
    const char* symbol;
    const char* readable;
  } const cases[] = {
      {"_ZN2ns5cName6MethodEi", "ns::cName::Method"},
      {"_ZNK3Foo3barEv", "Foo::bar"},
      {"_ZN3FooclEv", "Foo::operator()"},
      {"_ZN3Foo3getISt4pairIiiEEEvT_", "void Foo::get<std::pair<int, int> >"},
      {"main", "main"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableSymbol(c.symbol), c.readable) << c.symbol;
}
