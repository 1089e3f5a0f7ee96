#pragma once
// SDL events as the system sends them to a real window: the pointer entering it, mouse motions
// and left-button presses at points in the window's own coordinates.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/WindowMessages.h"

inline void PushSdlEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void PushEnter(SDL_Window* window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_ENTER;
  event.window.windowID = SDL_GetWindowID(window);
  PushSdlEvent(event);
}

inline void PushMotion(SDL_Window* window, cPoint point) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(window);
  event.motion.x = point.x;
  event.motion.y = point.y;
  PushSdlEvent(event);
}

// type: SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP.
inline void PushLeftButton(SDL_Window* window, Uint32 type, cPoint point) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = SDL_GetWindowID(window);
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = point.x;
  event.button.y = point.y;
  PushSdlEvent(event);
}
