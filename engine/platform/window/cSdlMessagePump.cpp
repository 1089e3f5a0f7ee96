#include "platform/window/cSdlMessagePump.h"

#include <SDL.h>

#include <utility>

#include "platform/window/DisplayConnection.h"
#include "platform/window/EndRequests.h"
#include "platform/window/cSdlWindow.h"

namespace {

// How long a wait lasts before it looks again whether another thread met the loss of the display,
// or a signal asked for the end.
constexpr int kConnectionCheckMilliseconds = 250;

cWindowMessage Message(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0) {
  return cWindowMessage{message, wParam, lParam};
}

// Coordinates travel as two unsigned 16-bit words, as the window procedure reads them, in the
// client pixels the engine draws: the window's own coordinates are mapped onto its picture.
int64_t PointParameter(uint32_t windowId, int32_t x, int32_t y) {
  const cPoint client = cSdlWindow::WindowToClient(SDL_GetWindowFromID(windowId), {x, y});
  return MakeLParam(static_cast<uint32_t>(client.x), static_cast<uint32_t>(client.y));
}

std::optional<cWindowMessage> TranslateWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return Message(WM_SYSCOMMAND, SC_CLOSE);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Message(WM_ACTIVATEAPP, 1);
    case SDL_WINDOWEVENT_FOCUS_LOST: return Message(WM_ACTIVATEAPP, 0);
    case SDL_WINDOWEVENT_MINIMIZED: return Message(WM_ACTIVATE, WA_INACTIVE | (1u << 16));
    case SDL_WINDOWEVENT_RESTORED: return Message(WM_ACTIVATE, WA_ACTIVE);
    case SDL_WINDOWEVENT_ENTER: return Message(WM_SETCURSOR);
    default: return std::nullopt;
  }
}

// A second click in quick succession reports a double click in place of the button press.
std::optional<cWindowMessage> TranslateButtonDown(const SDL_MouseButtonEvent& event) {
  const bool doubleClick = event.clicks == 2;
  const int64_t point = PointParameter(event.windowID, event.x, event.y);
  switch (event.button) {
    case SDL_BUTTON_LEFT:
      return Message(doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, point);
    case SDL_BUTTON_MIDDLE:
      if (doubleClick) return Message(WM_MBUTTONDBLCLK, 0, point);
      return std::nullopt;
    case SDL_BUTTON_RIGHT:
      if (doubleClick) return Message(WM_RBUTTONDBLCLK, 0, point);
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<cWindowMessage> cSdlMessagePump::Translate(const SDL_Event& event) {
  switch (event.type) {
    // A quit request (a signal, or the session ending) closes the window like its close button.
    case SDL_QUIT: return Message(WM_SYSCOMMAND, SC_CLOSE);
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window);
    case SDL_MOUSEMOTION:
      return Message(WM_MOUSEMOVE, 0, PointParameter(event.motion.windowID, event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN: return TranslateButtonDown(event.button);
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        return Message(WM_LBUTTONUP, 0, PointParameter(event.button.windowID, event.button.x, event.button.y));
      }
      return std::nullopt;
    default: return std::nullopt;
  }
}

// Another thread met the loss of the display (the main thread ends where it meets it): the game
// ends here, between frames, rather than ask SDL again.
void cSdlMessagePump::EndIfDisplayLost() {
  if (IsDisplayLost()) EndForLostDisplay();
}

// A signal that asks for the end (Ctrl+C, a hang-up, the quit key) comes as the window's close.
bool cSdlMessagePump::TakeEndRequestAsClose() {
  if (!TakeEndRequest()) return false;
  mLookAhead = Message(WM_SYSCOMMAND, SC_CLOSE);
  return true;
}

bool cSdlMessagePump::PeekMessage() {
  if (mLookAhead) return true;
  EndIfDisplayLost();
  if (TakeEndRequestAsClose()) return true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    mLookAhead = Translate(event);
    if (mLookAhead) return true;
  }
  return mQuitCode.has_value();
}

cWindowMessage cSdlMessagePump::GetMessage() {
  while (!PeekMessage()) WaitMessage();
  if (mLookAhead) return *std::exchange(mLookAhead, std::nullopt);
  const int exitCode = *std::exchange(mQuitCode, std::nullopt);
  return Message(WM_QUIT, static_cast<uint64_t>(exitCode));
}

void cSdlMessagePump::WaitMessage() {
  if (mLookAhead || mQuitCode) return;
  SDL_Event event;
  for (;;) {
    EndIfDisplayLost();
    if (TakeEndRequestAsClose()) return;
    if (SDL_WaitEventTimeout(&event, kConnectionCheckMilliseconds)) {
      mLookAhead = Translate(event);
      return;
    }
  }
}

void cSdlMessagePump::PostQuitMessage(int exitCode) { mQuitCode = exitCode; }
