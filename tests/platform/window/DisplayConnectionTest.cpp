#include <SDL.h>
#include <X11/Xmd.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

// The GLX protocol's numbers; it needs the X protocol's sized types first.
#include <GL/glxproto.h>

#include "platform/window/Display.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/cSdlWindow.h"
#include "support/OtherXClient.h"
#include "support/cXvfbScreen.h"

// The game's window on an X server of the test's own, in a child that ends where the display's end
// is met: the end installed here says why and ends with kEnded.

namespace {

constexpr int kEnded = 7;
constexpr int kWentOn = 3;
// Passes of the event poll that the X server's answers have to arrive in.
constexpr int kPolls = 200;

void SayWhyAndEnd(eDisplayEnd why) {
  std::fprintf(stderr, "ended: %s\n", DisplayEndReason(why));
  _exit(kEnded);
}

// The game's event poll, as its message pump runs it while waiting: each pass reads what the X
// server has sent.
void PollEvents() {
  for (int pass = 0; pass < kPolls; ++pass) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Delay(5);
  }
}

// The game's connection waits for the server's answers to what it asked, as the GL driver does for
// the window's size: the server's refusal is met there.
void AwaitAnswers(SDL_Window* window) { XSync(X11WindowOf(window).display, False); }

// The refusal Xlib hands the game's error handler when its GL driver swaps the buffers of a window
// that another program destroyed: GLX's "not a drawable", naming the window. Which request meets
// the destroyed window first (the driver's query of its size, or the swap) depends on timing.
void RefuseTheBufferSwap(SDL_Window* window) {
  const cX11Window x11 = X11WindowOf(window);
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!XQueryExtension(x11.display, GLX_EXTENSION_NAME, &opcode, &firstEvent, &firstError)) _exit(8);
  XErrorEvent error{};
  error.display = x11.display;
  error.resourceid = x11.window;
  error.error_code = static_cast<unsigned char>(firstError + GLXBadDrawable);
  error.request_code = static_cast<unsigned char>(opcode);
  error.minor_code = X_GLXSwapBuffers;
  const XErrorHandler handler = XSetErrorHandler(nullptr);
  XSetErrorHandler(handler);
  handler(x11.display, &error);
}

}  // namespace

// Another program destroying the game's window ends the game for that reason, whether a request of
// the game's names the window first or only the window's destruction comes in its events (a window
// no longer shown, whose game waits for events). Any other request the server refuses ends it as a
// fault, after a line naming the request. The game destroying its own window ends nothing.
TEST(DisplayConnectionTest, AWindowDestroyedByAnotherProgramOrARefusedRequestEndsTheGame) {
  GTEST_FLAG_SET(death_test_style, "fast");
  cXvfbScreen screen{320, 200};
  ASSERT_FALSE(screen.Display().empty()) << screen.Error();
  struct Case {
    const char* name;
    void (*act)(cSdlWindow& window);
    int exitCode;
    const char* expected;
  };
  const Case cases[] = {
      {"destroyed by another program, then a request names it",
       [](cSdlWindow& window) {
         AsAnotherProgram(X11WindowOf(window.Handle()).window, XDestroyWindow);
         SDL_SetWindowTitle(window.Handle(), "named again");
         AwaitAnswers(window.Handle());
       },
       kEnded,
       "The X server refused the request [0-9]+\\.[0-9]+ \\(X_[A-Za-z]+\\) on 0x[0-9a-f]+: Bad(Window|Drawable).*\n"
       "ended: Another program destroyed the game's window\n"},
      {"destroyed by another program, then the buffer swap refused",
       [](cSdlWindow& window) {
         AsAnotherProgram(X11WindowOf(window.Handle()).window, XDestroyWindow);
         RefuseTheBufferSwap(window.Handle());
       },
       kEnded,
       "The X server refused the request [0-9]+\\.11 on 0x[0-9a-f]+: .*\n"
       "ended: Another program destroyed the game's window\n"},
      {"hidden, then destroyed by another program: only events come",
       [](cSdlWindow& window) {
         const Window id = X11WindowOf(window.Handle()).window;
         AsAnotherProgram(id, XUnmapWindow);
         PollEvents();
         AsAnotherProgram(id, XDestroyWindow);
         PollEvents();
       },
       kEnded, "^ended: Another program destroyed the game's window\n$"},
      {"a request on something else refused",
       [](cSdlWindow& window) {
         XFreePixmap(X11WindowOf(window.Handle()).display, 0x3fffff);
         AwaitAnswers(window.Handle());
       },
       kEnded,
       "The X server refused the request 54.0 \\(X_FreePixmap\\) on 0x3fffff: BadPixmap.*\n"
       "ended: The X server refused a request of the game's\n"},
      {"destroyed by the game itself",
       [](cSdlWindow& window) {
         window.Destroy();
         PollEvents();
       },
       kWentOn, "^$"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EXIT(
        {
          alarm(60);
          SetDisplayEnd(SayWhyAndEnd);
          if (StartVideo() != 0) _exit(5);
          cSdlWindow window;
          if (!window.Create("game")) _exit(6);
          window.Show();
          PollEvents();
          test.act(window);
          _exit(kWentOn);
        },
        testing::ExitedWithCode(test.exitCode), test.expected);
  }
}
