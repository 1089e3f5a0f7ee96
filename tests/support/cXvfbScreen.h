#pragma once
// An X screen of a given size for the lifetime of the object: an Xvfb server of the test's own,
// optionally with a window manager on it, that the video system opens from then on (DISPLAY and
// SDL_VIDEODRIVER point at it; both are restored after). A game made after it runs in a real X
// window, full screen on that screen, and what the screen shows can be read back.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/window/X11WindowManager.h"

class cXvfbScreen {
 public:
  enum class eManager { kNone, kOpenbox };

  // The server's own further arguments may follow (such as "-auth" and an authority file).
  cXvfbScreen(int width, int height, eManager manager = eManager::kNone,
              std::vector<std::string> serverArguments = {}) {
    SaveVariable("DISPLAY", mOldDisplay);
    SaveVariable("SDL_VIDEODRIVER", mOldDriver);
    if (!StartServer(width, height, std::move(serverArguments))) return;
    setenv("DISPLAY", mDisplay.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (manager == eManager::kOpenbox) StartManager();
  }

  ~cXvfbScreen() {
    Stop(mManager);
    Stop(mServer);
    RestoreVariable("DISPLAY", mOldDisplay);
    RestoreVariable("SDL_VIDEODRIVER", mOldDriver);
  }

  cXvfbScreen(const cXvfbScreen&) = delete;
  cXvfbScreen& operator=(const cXvfbScreen&) = delete;

  // Empty when the server did not start (the reason is in Error()).
  const std::string& Display() const { return mDisplay; }
  const std::string& Error() const { return mError; }
  bool HasManager() const { return mManagerReady; }
  // Ends the server at once, as a crash of the display server does: its clients' connections
  // break.
  void KillServer() {
    if (mServer <= 0) return;
    kill(mServer, SIGKILL);
    waitpid(mServer, nullptr, 0);
    mServer = -1;
  }

 private:
  static constexpr int kStartMilliseconds = 20000;
  static constexpr std::chrono::milliseconds kPollInterval{20};
  // A window the manager missed is given up after these polls, and another one shown.
  static constexpr int kShowPolls = 25;

  static void SaveVariable(const char* name, std::optional<std::string>& saved) {
    if (const char* value = std::getenv(name)) saved = value;
  }

  static void RestoreVariable(const char* name, const std::optional<std::string>& saved) {
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  // The program's output goes nowhere, and it keeps none of the test's descriptors (a death test's
  // parent reads its child's pipe until every holder has gone) but the channel, as descriptor 3.
  // It ends with the thread that started it: a test that dies (by its alarm, a crash) leaves no
  // server or window manager behind.
  static pid_t Spawn(std::vector<std::string> arguments, int channel = -1) {
    std::string program = ProgramPath(arguments[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Only async-signal-safe calls from here on.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere < 0 || dup2(nowhere, 1) < 0 || dup2(nowhere, 2) < 0) _exit(127);
    if (channel >= 0 && dup2(channel, 3) < 0) _exit(127);
    close_range(channel >= 0 ? 4 : 3, ~0U, 0);
    execv(program.c_str(), argv.data());
    _exit(127);
  }

  // The program's file, found on PATH before the fork: the search allocates, which the child of a
  // threaded process may not.
  static std::string ProgramPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    for (;;) {
      const size_t colon = folders.find(':');
      const std::string folder(folders.substr(0, colon));
      const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      if (colon == std::string_view::npos) return name;
      folders.remove_prefix(colon + 1);
    }
  }

  static void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }

  // Xvfb writes the display number it took to the descriptor it is given, once it listens.
  bool StartServer(int width, int height, std::vector<std::string> arguments) {
    int channel[2];
    if (pipe(channel) != 0) {
      mError = "no pipe";
      return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    arguments.insert(arguments.begin(), {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"});
    mServer = Spawn(std::move(arguments), channel[1]);
    close(channel[1]);
    std::string number;
    pollfd readable{channel[0], POLLIN, 0};
    char c = 0;
    while (mServer > 0 && poll(&readable, 1, kStartMilliseconds) == 1 && read(channel[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(channel[0]);
    if (number.empty()) {
      mError = mServer > 0 ? "Xvfb told no display" : "Xvfb could not be started";
      Stop(mServer);
      return false;
    }
    mDisplay = ":" + number;
    return true;
  }

  // Waits until the window manager has taken the screen and shows the windows asked for. openbox
  // claims the screen a moment before it handles windows, and a window shown in that moment is
  // never shown: SDL, which waits for its window to show, would wait for good.
  void StartManager() {
    mManager = Spawn({"openbox", "--sm-disable"});
    if (mManager <= 0) {
      mError = "openbox could not be started";
      return;
    }
    ::Display* display = XOpenDisplay(mDisplay.c_str());
    if (display == nullptr) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    bool claimed = false;
    while (!claimed && std::chrono::steady_clock::now() < deadline) {
      claimed = HasX11WindowManager(display);
      if (!claimed) std::this_thread::sleep_for(kPollInterval);
    }
    while (claimed && !mManagerReady && std::chrono::steady_clock::now() < deadline) {
      mManagerReady = ShowsAWindow(display);
    }
    XCloseDisplay(display);
    if (!mManagerReady) mError = claimed ? "openbox shows no window" : "openbox did not take the screen";
  }

  // Shows a window of its own and takes it away again: true when the manager showed it in time.
  static bool ShowsAWindow(::Display* display) {
    const ::Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, StructureNotifyMask);
    XMapWindow(display, probe);
    XEvent event;
    bool shown = false;
    for (int tries = 0; tries < kShowPolls && !shown; ++tries) {
      shown = XCheckTypedWindowEvent(display, probe, MapNotify, &event);
      if (!shown) std::this_thread::sleep_for(kPollInterval);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return shown;
  }

  pid_t mServer = -1;
  pid_t mManager = -1;
  bool mManagerReady = false;
  std::string mDisplay;
  std::string mError;
  std::optional<std::string> mOldDisplay;
  std::optional<std::string> mOldDriver;
};
