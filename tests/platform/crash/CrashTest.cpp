// Real crashes in child processes: the crash section, the dump file, the report program, and
// what the hook leaves behind when it is removed.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "library/debug/include/crash.h"
#include "platform/system/DebugOutput.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/core/cThread.h"

namespace fs = std::filesystem;

namespace {

// The crash child re-runs the test from its start; the folder is handed down through the
// environment so both processes look at the same one.
constexpr const char* kFolderVariable = "ENGINE_CRASH_TEST_FOLDER";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The debugger output goes to debug.txt in the working folder, one write per line, so the
// parent and the report program see what the crashing child wrote.
void CaptureDebugOutputInFile() {
  SetDebugOutputSink([](std::string_view text) {
    if (FILE* file = std::fopen("debug.txt", "a")) {
      std::fwrite(text.data(), 1, text.size(), file);
      std::fclose(file);
    }
  });
}

}  // namespace

// The crashing functions have external linkage, so the crash log can name them.
__attribute__((noinline, no_sanitize("address", "undefined"))) void WriteThroughNull() {
  volatile int* volatile target = nullptr;
  *target = 1;
}

volatile bool gKeepRecursing = true;

__attribute__((noinline)) int Recurse(int depth) {
  volatile char frame[16 * 1024];
  frame[0] = static_cast<char>(depth);
  return gKeepRecursing ? Recurse(depth + 1) + frame[0] : frame[0];
}

struct cHalfBuilt {
  cHalfBuilt() { Start(); }
  virtual ~cHalfBuilt() = default;
  void Start() { Run(); }
  virtual void Run() = 0;
};
struct cBuilt : cHalfBuilt {
  void Run() override {}
};

// The pure call's exception must not meet the test framework's handlers.
void CallPureVirtual() noexcept { cBuilt built; }

void Trap() { __builtin_trap(); }

void StackOverflow() { Recurse(0); }

struct cOverflowingThread : cThread {
  bool Step() override { return Recurse(0) != 0; }
};

// An engine thread has a signal stack of its own.
void OverflowOnEngineThread() {
  cOverflowingThread worker;
  worker.Resume();
  for (;;) pause();  // until the worker's crash ends the process
}

namespace {

class CrashTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* inherited = std::getenv(kFolderVariable)) {
      mFolder = inherited;
      return;
    }
    std::string pattern = (fs::path(testing::TempDir()) / "crash_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mFolder = pattern;
    setenv(kFolderVariable, mFolder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv(kFolderVariable);
    fs::remove_all(mFolder);
  }

  // A report program that copies the log file as it stands when it runs.
  void PlaceReportProgram() const {
    fs::create_directories(mFolder / "bin");
    WriteFile(mFolder / "bin" / "mb.dll", "#!/bin/sh\ncp crashtest_0.txt report.tmp && mv report.tmp report.txt\n");
    fs::permissions(mFolder / "bin" / "mb.dll", fs::perms::owner_all);
  }

  // Runs in the child: the log file "crashtest_0.txt" is opened in the test folder, which is
  // the working folder, and the dump goes to logDirectory.
  void ArmInFolder(const fs::path& logDirectory) const {
    if (chdir(mFolder.c_str()) != 0) std::abort();
    CaptureDebugOutputInFile();
    GetConfig()->Set("short_name", "crashtest");
    GetConfig()->Set("log_directory", logDirectory.string());
    GetLog()->Open();
    InstallCrashHandler();
  }

  std::vector<fs::path> Dumps() const {
    std::vector<fs::path> dumps;
    for (const auto& entry : fs::directory_iterator(mFolder)) {
      if (entry.path().filename().string().starts_with("crash_log_")) dumps.push_back(entry.path());
    }
    return dumps;
  }

  // The report program runs on after the child is gone.
  std::string WaitForReport() const {
    for (int i = 0; i < 400 && !fs::exists(mFolder / "report.txt"); ++i) usleep(25 * 1000);
    return ReadFile(mFolder / "report.txt");
  }

  fs::path mFolder;
};

// The crash section's items in order, from the header to the first stack line.
std::string SectionPattern(const std::string& faultLine) {
  return "==========CRASH==========\n"
         "Date: [0-9]{2}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\n"
         "(   0x[0-9A-F]{8,} - [^\n]+\n)+"
         "\n" +
         faultLine +
         "\n"
         "RAX=[^\n]*\nR10=[^\n]*\nCS=[^\n]*\n"
         "Stack trace \\(DBGHELP.dll\\):\n"
         "[0-9A-F]{4}:[0-9A-F]{8,} \\(0x[0-9A-F]{8,} 0x[0-9A-F]{8,} 0x[0-9A-F]{8,} 0x[0-9A-F]{8,}\\) [^\n]+\n";
}

void ExpectMatches(const std::string& text, const std::string& pattern) {
  EXPECT_TRUE(testing::internal::RE::PartialMatch(text, testing::internal::RE(pattern.c_str())))
      << "pattern:\n" << pattern << "\ntext:\n" << text;
}

}  // namespace

struct cCrashCase {
  const char* name;
  void (*crash)();
  int signal;
  const char* faultLine;
};

const cCrashCase kCrashCases[] = {
    {"NullWrite", WriteThroughNull, SIGSEGV,
     "engine_tests caused an EXCEPTION_ACCESS_VIOLATION in module engine_tests at 0033:[0-9A-F]{8,}, "
     "WriteThroughNull\\(\\)\\+[0-9]{4} byte\\(s\\)"},
    {"PureVirtualCall", CallPureVirtual, SIGABRT, "engine_tests caused an Aborted in module [^\n]+"},
    {"IllegalInstruction", Trap, SIGILL,
     "engine_tests caused an EXCEPTION_ILLEGAL_INSTRUCTION in module engine_tests at [^\n]*Trap[^\n]*"},
};

// One death test per case: the child re-runs its test up to the crash.
class CrashCaseTest : public CrashTest, public testing::WithParamInterface<cCrashCase> {};

TEST_P(CrashCaseTest, CrashWritesDumpSectionAndStartsReportProgram) {
  const cCrashCase& c = GetParam();
  PlaceReportProgram();
  EXPECT_EXIT(
      {
        ArmInFolder(mFolder);
        c.crash();
      },
      testing::KilledBySignal(c.signal), "");

  std::string debug = ReadFile(mFolder / "debug.txt");
  ExpectMatches(debug, SectionPattern(c.faultLine));
  std::string log = ReadFile(mFolder / "crashtest_0.txt");
  ExpectMatches(log, SectionPattern(c.faultLine));
  std::vector<fs::path> dumps = Dumps();
  ASSERT_EQ(dumps.size(), 1u);
  ExpectMatches(dumps[0].filename().string(), "^crash_log_[0-9]{8}-[0-9]{6}\\.dmp$");
  ExpectMatches(ReadFile(dumps[0]), "^CRASHDUMP 1\nsignal " + std::to_string(c.signal) +
                                        " [^\n]*\nregisters\nRAX=.*\nmaps\n.*\\[stack\\].*\nstack [0-9A-F]{16} "
                                        "[0-9]+\n.*end\n$");
  // The report program found the whole section in the log file.
  EXPECT_EQ(WaitForReport(), log);
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashCaseTest, testing::ValuesIn(kCrashCases),
                         [](const testing::TestParamInfo<cCrashCase>& info) { return info.param.name; });

TEST_F(CrashTest, StackOverflowIsReportedFromTheSignalStack) {
  struct {
    const char* name;
    void (*overflow)();
  } const cases[] = {
      {"main thread", StackOverflow},
      {"engine thread", OverflowOnEngineThread},
  };
  std::string bar(33, '!');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(mFolder / "debug.txt");
    EXPECT_EXIT(
        {
          ArmInFolder(mFolder);
          c.overflow();
        },
        testing::KilledBySignal(SIGSEGV), "");
    std::string debug = ReadFile(mFolder / "debug.txt");
    EXPECT_EQ(debug.rfind(bar + "\nEXCEPTION_STACK_OVERFLOW occurred\n" + bar + "\n==========CRASH==========\n", 0), 0u)
        << debug.substr(0, 300);
    ExpectMatches(debug, SectionPattern("engine_tests caused an EXCEPTION_STACK_OVERFLOW in module [^\n]*Recurse[^\n]*"));
  }
}

TEST_F(CrashTest, UnwritableDumpAndMissingReportProgramStillGiveTheSection) {
  WriteFile(mFolder / "blocker", "a file, not a folder");
  EXPECT_EXIT(
      {
        ArmInFolder(mFolder / "blocker");
        WriteThroughNull();
      },
      testing::KilledBySignal(SIGSEGV), "");
  ExpectMatches(ReadFile(mFolder / "debug.txt"), SectionPattern("[^\n]*WriteThroughNull[^\n]*"));
  EXPECT_TRUE(Dumps().empty());
}

TEST_F(CrashTest, TwoThreadsCrashingAtOnceGiveOneSection) {
  EXPECT_EXIT(
      {
        ArmInFolder(mFolder);
        std::barrier start(2);
        auto crash = [&start] {
          start.arrive_and_wait();
          WriteThroughNull();
        };
        std::thread first(crash);
        std::thread second(crash);
        first.join();
        second.join();
      },
      testing::KilledBySignal(SIGSEGV), "");
  std::string debug = ReadFile(mFolder / "debug.txt");
  EXPECT_EQ(debug.find("==========CRASH=========="), debug.rfind("==========CRASH=========="));
  ExpectMatches(debug, SectionPattern("[^\n]*WriteThroughNull[^\n]*"));
}

TEST_F(CrashTest, FaultInsideTheCallbackFallsBackToTheDefaultAction) {
  EXPECT_EXIT(
      {
        // Without this the sanitizer's own handler would be the one passed on to.
        signal(SIGSEGV, SIG_DFL);
        ArmInFolder(mFolder);
        InstallCrashFilter([](const cFaultContext&) {
          WriteThroughNull();
          return 1;
        });
        WriteThroughNull();
      },
      testing::KilledBySignal(SIGSEGV), "");
}

TEST(CrashHookTest, RemovingTheHookPutsBackThePreviousHandlersAndSignalStack) {
  struct sigaction mine{};
  mine.sa_handler = [](int) {};
  sigemptyset(&mine.sa_mask);
  struct sigaction before{};
  ASSERT_EQ(sigaction(SIGBUS, &mine, &before), 0);
  stack_t stackBefore{};
  sigaltstack(nullptr, &stackBefore);

  InstallCrashHandler();
  struct sigaction armed{};
  sigaction(SIGBUS, nullptr, &armed);
  EXPECT_NE(armed.sa_handler, mine.sa_handler);
  stack_t stackArmed{};
  sigaltstack(nullptr, &stackArmed);
  EXPECT_NE(stackArmed.ss_sp, stackBefore.ss_sp);

  RemoveCrashHandler();
  struct sigaction after{};
  sigaction(SIGBUS, nullptr, &after);
  EXPECT_EQ(after.sa_handler, mine.sa_handler);
  stack_t stackAfter{};
  sigaltstack(nullptr, &stackAfter);
  EXPECT_EQ(stackAfter.ss_sp, stackBefore.ss_sp);
  EXPECT_EQ(stackAfter.ss_flags, stackBefore.ss_flags);
  sigaction(SIGBUS, &before, nullptr);
}

// Destroyed after the engine's ordinary statics and before the hook's own teardown: a crash in
// exit-time destructors must still find the hook's signal stack. Armed only in the test child.
void* gArmedStack = nullptr;
struct cExitStackProbe {
  ~cExitStackProbe() {
    if (gArmedStack == nullptr) return;
    stack_t current{};
    sigaltstack(nullptr, &current);
    _exit(current.ss_sp == gArmedStack && !(current.ss_flags & SS_DISABLE) ? 0 : 1);
  }
};
cExitStackProbe gExitStackProbe __attribute__((init_priority(200)));

TEST(CrashHookTest, SignalStackOutlivesTheOtherStaticsAtExit) {
  EXPECT_EXIT(
      {
        InstallCrashHandler();
        stack_t armed{};
        sigaltstack(nullptr, &armed);
        gArmedStack = armed.ss_sp;
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(CrashHookTest, FilterRefusesACallbackThatIsNotCode) {
  static int notCode = 0;
  EXPECT_EQ(InstallCrashFilter(reinterpret_cast<tCrashCallback>(&notCode)), 0);
  EXPECT_EQ(InstallCrashFilter(nullptr), 1);
}
