#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/Display.h"
#include "platform/window/cSdlMessagePump.h"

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
// closing, the quit key) come as the window's close, which keeps the progress; one the starter
// chose to ignore (nohup) stays ignored. Each case runs in a child process, which a signal left to
// its default would end; the child sets each signal as its case says, whatever the test's own
// starter left.
TEST(SdlMessagePumpTest, EndRequestsComeAsTheClose) {
  struct Case {
    const char* name;
    int signal;
    bool ignoredBefore;
    bool closes;
  };
  const Case cases[] = {
      {"termination", SIGTERM, false, true},
      {"hang-up", SIGHUP, false, true},
      {"hang-up ignored by the starter", SIGHUP, true, false},
      {"quit key", SIGQUIT, false, true},
      {"quit key ignored by the starter", SIGQUIT, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          std::signal(c.signal, c.ignoredBefore ? SIG_IGN : SIG_DFL);
          if (StartVideo() != 0) _exit(3);
          std::raise(c.signal);
          cSdlMessagePump pump;
          bool closed = false;
          if (pump.PeekMessage()) {
            const cWindowMessage message = pump.GetMessage();
            closed = message.message == WM_SYSCOMMAND && message.wParam == SC_CLOSE;
          }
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

// With no display to open, SDL would fall back to a driver that shows nothing and the game would
// run unseen: the start fails, naming the display, unless SDL_VIDEODRIVER asks for that driver.
TEST(SdlMessagePumpTest, AStartWithoutADisplayFailsUnlessAskedToRunUnseen) {
  struct Case {
    const char* name;
    const char* driver;  // SDL_VIDEODRIVER, unset when null
    bool starts;
  };
  const Case cases[] = {
      {"no X server at DISPLAY", nullptr, false},
      {"offscreen asked for", "offscreen", true},
      {"offscreen among the asked", "x11,offscreen", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          unsetenv("WAYLAND_DISPLAY");
          setenv("DISPLAY", ":9173", 1);
          if (c.driver != nullptr) {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
          } else {
            unsetenv("SDL_VIDEODRIVER");
          }
          const bool started = StartVideo() == 0;
          if (started && c.driver == nullptr) {
            // A machine with a display of another kind (a console's DRM device) starts on it.
            const std::string driver = SDL_GetCurrentVideoDriver();
            if (driver != "offscreen" && driver != "dummy") _exit(0);
          }
          if (!started) std::fprintf(stderr, "%s\n", VideoError().c_str());
          _exit(started == c.starts ? 0 : 1);
        },
        testing::ExitedWithCode(0), c.starts ? "" : "No display to show the game on: no X server answers at DISPLAY \":9173\"");
  }
}
