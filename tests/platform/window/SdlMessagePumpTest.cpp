#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/window/Display.h"
#include "platform/window/EndRequests.h"
#include "platform/window/cSdlMessagePump.h"
#include "support/TempFolder.h"
#include "support/cXvfbScreen.h"

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MotionEvent(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event QuitEvent() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

}  // namespace

TEST(SdlMessagePumpTest, EventsBecomeWindowMessages) {
  struct Case {
    const char* name;
    SDL_Event event;
    cWindowMessage expected;
  };
  const Case cases[] = {
      {"close button", WindowEvent(SDL_WINDOWEVENT_CLOSE), {WM_SYSCOMMAND, SC_CLOSE, 0}},
      {"quit request closes like the button", QuitEvent(), {WM_SYSCOMMAND, SC_CLOSE, 0}},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {WM_ACTIVATEAPP, 1, 0}},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {WM_ACTIVATEAPP, 0, 0}},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {WM_ACTIVATE, WA_INACTIVE | (1u << 16), 0}},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), {WM_ACTIVATE, WA_ACTIVE, 0}},
      {"pointer enters", WindowEvent(SDL_WINDOWEVENT_ENTER), {WM_SETCURSOR, 0, 0}},
      {"motion", MotionEvent(300, 200), {WM_MOUSEMOVE, 0, MakeLParam(300, 200)}},
      {"left press", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 4, 5), {WM_LBUTTONDOWN, 0, MakeLParam(4, 5)}},
      {"left double click", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 4, 5),
       {WM_LBUTTONDBLCLK, 0, MakeLParam(4, 5)}},
      {"left triple click is a press", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4, 5),
       {WM_LBUTTONDOWN, 0, MakeLParam(4, 5)}},
      {"middle double click", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, 1, 2),
       {WM_MBUTTONDBLCLK, 0, MakeLParam(1, 2)}},
      {"right double click", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 1, 2),
       {WM_RBUTTONDBLCLK, 0, MakeLParam(1, 2)}},
      {"left release", ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 7, 8), {WM_LBUTTONUP, 0, MakeLParam(7, 8)}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::optional<cWindowMessage> message = cSdlMessagePump::Translate(test.event);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->message, test.expected.message);
    EXPECT_EQ(message->wParam, test.expected.wParam);
    EXPECT_EQ(message->lParam, test.expected.lParam);
  }

  const SDL_Event ignored[] = {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 0, 0),
                               ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 0, 0),
                               WindowEvent(SDL_WINDOWEVENT_MOVED)};
  for (const SDL_Event& event : ignored) EXPECT_FALSE(cSdlMessagePump::Translate(event).has_value());
}

// One event per message, untranslated events skipped, and the quit message only once the
// queue is otherwise empty.
TEST(SdlMessagePumpTest, MessagesComeOneAtATimeAndQuitComesLast) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  cSdlMessagePump pump;
  EXPECT_FALSE(pump.PeekMessage());

  SDL_Event events[] = {MotionEvent(1, 1), WindowEvent(SDL_WINDOWEVENT_MOVED), MotionEvent(2, 2)};
  for (SDL_Event& event : events) SDL_PushEvent(&event);
  pump.PostQuitMessage(5);

  std::vector<std::pair<uint32_t, int64_t>> taken;
  while (pump.PeekMessage()) {
    const cWindowMessage message = pump.GetMessage();
    taken.emplace_back(message.message, message.message == WM_QUIT ? static_cast<int64_t>(message.wParam)
                                                                   : message.lParam);
  }
  EXPECT_EQ(taken, (std::vector<std::pair<uint32_t, int64_t>>{
                       {WM_MOUSEMOVE, MakeLParam(1, 1)}, {WM_MOUSEMOVE, MakeLParam(2, 2)}, {WM_QUIT, 5}}));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The signals that ask a program to end (a termination request, the terminal that started it
// closing, the quit key) come as the window's close, which keeps the progress, also when the
// starter ignores SIGTERM (which then stays ignored); one the starter chose to ignore (nohup) stays
// ignored. Each case runs in a child process, which a signal left to its default would end; the
// child sets each signal as its case says, whatever the test's own starter left.
TEST(SdlMessagePumpTest, EndRequestsComeAsTheClose) {
  struct Case {
    const char* name;
    int signal;
    bool ignoredBefore;
    bool closes;
    bool terminationIgnored = false;
  };
  const Case cases[] = {
      {"termination", SIGTERM, false, true},
      {"interrupt (Ctrl+C)", SIGINT, false, true},
      {"interrupt ignored by the starter", SIGINT, true, false},
      {"interrupt, termination ignored by the starter", SIGINT, false, true, true},
      {"hang-up", SIGHUP, false, true},
      {"hang-up ignored by the starter", SIGHUP, true, false},
      {"hang-up, termination ignored by the starter", SIGHUP, false, true, true},
      {"quit key", SIGQUIT, false, true},
      {"quit key ignored by the starter", SIGQUIT, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          std::signal(SIGTERM, c.terminationIgnored ? SIG_IGN : SIG_DFL);
          std::signal(c.signal, c.ignoredBefore ? SIG_IGN : SIG_DFL);
          if (StartVideo() != 0) _exit(3);
          std::raise(c.signal);
          cSdlMessagePump pump;
          bool closed = false;
          if (pump.PeekMessage()) {
            const cWindowMessage message = pump.GetMessage();
            closed = message.message == WM_SYSCOMMAND && message.wParam == SC_CLOSE;
          }
          struct sigaction termination {};
          sigaction(SIGTERM, nullptr, &termination);
          if (c.terminationIgnored && termination.sa_handler != SIG_IGN) _exit(2);
          _exit(closed == c.closes ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

// A write to a connection whose other end has gone fails rather than ending the program, so a
// display that went away is met as its loss.
TEST(SdlMessagePumpTest, ABrokenPipeIsAnErrorOnceVideoRuns) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        if (StartVideo() != 0) _exit(3);
        int ends[2];
        if (pipe(ends) != 0) _exit(4);
        close(ends[0]);
        const char byte = 0;
        _exit(write(ends[1], &byte, 1) == -1 && errno == EPIPE ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

namespace {

// The game's start, then the signal twice from the terminal, the given time apart, while the main
// loop never comes back for the close; an end that goes on has its save done half a second after
// the second signal, and ends with 0. No core is written.
[[noreturn]] void SignalTwiceWhileStuck(int signal, std::chrono::milliseconds apart) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  std::signal(signal, SIG_DFL);
  alarm(60);
  if (StartVideo() != 0) _exit(3);
  std::thread([signal, apart] {
    kill(getpid(), signal);
    std::this_thread::sleep_for(apart);
    kill(getpid(), signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    _exit(0);
  }).detach();
  for (;;) pause();
}

}  // namespace

// A second interrupt or quit key from the terminal when the first has not ended the game in the
// time a healthy end takes (its main loop no longer turns, so the close never comes) ends it at
// once by the signal's default action: a stuck game can still be stopped, and the quit key leaves
// a core for a bug report. One that comes sooner, as a quick double Ctrl+C does, lets the end go on
// and keep the progress.
TEST(SdlMessagePumpTest, ASecondInterruptOrQuitKeyEndsOnlyAGameWhoseEndIsOverdue) {
  // Well past the healthy end, however late the first signal's handler runs on a busy machine.
  const std::chrono::milliseconds overdue{kHealthyEndMilliseconds + 2000};
  const std::chrono::milliseconds quick{100};
  struct Case {
    const char* name;
    int signal;
    std::chrono::milliseconds apart;
    bool killed;
  };
  const Case cases[] = {
      {"Ctrl+C twice, quickly", SIGINT, quick, false},
      {"Ctrl+\\ twice, quickly", SIGQUIT, quick, false},
      {"Ctrl+C again when the end is overdue", SIGINT, overdue, true},
      {"Ctrl+\\ again when the end is overdue", SIGQUIT, overdue, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.killed) {
      EXPECT_EXIT(SignalTwiceWhileStuck(c.signal, c.apart), testing::KilledBySignal(c.signal), "");
    } else {
      EXPECT_EXIT(SignalTwiceWhileStuck(c.signal, c.apart), testing::ExitedWithCode(0), "");
    }
  }
}

namespace {

// An X authority file with one cookie for every display of every host.
void WriteAuthorityFile(const std::string& path, const std::string& cookie) {
  std::string bytes;
  const auto field = [&bytes](const std::string& text) {
    bytes += static_cast<char>(text.size() >> 8);
    bytes += static_cast<char>(text.size() & 0xFF);
    bytes += text;
  };
  bytes += "\xFF\xFF";  // any family (FamilyWild)
  field("");              // any address
  field("");              // any display number
  field("MIT-MAGIC-COOKIE-1");
  field(cookie);
  cTempFolder::WriteFile(path, bytes);
}

}  // namespace

// With no display to open, SDL would fall back to a driver that shows nothing and the game would
// run unseen: the start fails, saying why (no DISPLAY, no X server there, or a server that refused
// the game's connection, as one does to a user without its cookie), unless SDL_VIDEODRIVER asks
// for that driver (named as SDL takes names, in any case). A refusal is final: it is not tried
// again as a server in its reset is (LocalXServerTest counts the tries).
TEST(SdlMessagePumpTest, AStartWithoutADisplayFailsSayingWhyUnlessAskedToRunUnseen) {
  cTempFolder folder;
  const std::string authority = folder.Path() + "/server_cookie", empty = folder.Path() + "/no_cookie";
  WriteAuthorityFile(authority, "0123456789abcdef");
  cTempFolder::WriteFile(empty, "");
  cXvfbScreen locked{320, 200, cXvfbScreen::eManager::kNone, {"-auth", authority}};
  ASSERT_FALSE(locked.Display().empty()) << locked.Error();

  struct Case {
    const char* name;
    const char* display;         // DISPLAY, unset when null
    const char* driver;          // SDL_VIDEODRIVER, unset when null
    const char* authority;       // XAUTHORITY
    const char* expected;        // the reason, empty when the start goes through
  };
  const Case cases[] = {
      {"DISPLAY not set", nullptr, nullptr, empty.c_str(), "No display to show the game on: DISPLAY is not set"},
      {"no X server at DISPLAY", ":9173", nullptr, empty.c_str(),
       "No display to show the game on: no X server answers at DISPLAY \":9173\""},
      {"a server that refuses a connection without its cookie", locked.Display().c_str(), nullptr, empty.c_str(),
       "No display to show the game on: the X server at DISPLAY \".*\" refused the game's connection: "
       "Authorization required"},
      {"the same with X asked for", locked.Display().c_str(), "x11", empty.c_str(),
       "the X server at DISPLAY \".*\" refused the game's connection"},
      {"the same server with its cookie", locked.Display().c_str(), "x11", authority.c_str(), ""},
      {"offscreen asked for", ":9173", "offscreen", empty.c_str(), ""},
      {"offscreen asked for in capitals", ":9173", "OFFSCREEN", empty.c_str(), ""},
      {"offscreen among the asked", ":9173", "x11,offscreen", empty.c_str(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool starts = *c.expected == '\0';
    EXPECT_EXIT(
        {
          unsetenv("WAYLAND_DISPLAY");
          const auto set = [](const char* name, const char* value) {
            if (value != nullptr) {
              setenv(name, value, 1);
            } else {
              unsetenv(name);
            }
          };
          set("DISPLAY", c.display);
          set("SDL_VIDEODRIVER", c.driver);
          set("XAUTHORITY", c.authority);
          // Two starts, as a launch makes (the monitor count, then the window's).
          const bool started = StartVideo() == 0;
          if (started) StopVideo();
          if (started != (StartVideo() == 0)) _exit(4);
          if (started && c.driver == nullptr) {
            // A machine with a display of another kind (a console's DRM device) starts on it.
            const std::string driver = SDL_GetCurrentVideoDriver();
            if (driver != "offscreen" && driver != "dummy") _exit(0);
          }
          if (!started) std::fprintf(stderr, "%s\n", VideoError().c_str());
          _exit(started == starts ? 0 : 1);
        },
        testing::ExitedWithCode(0), c.expected);
  }
}
