#pragma once
// The window messages the application's window procedure handles. The SDL pump translates
// SDL events into these, so the main loop and the window procedure keep their message shape.

#include <cstdint>

struct cWindowMessage {
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

struct cPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct cRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;

// WM_ACTIVATE: the low word of wParam; the high word is non-zero while minimised.
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;

// WM_SYSCOMMAND: wParam.
constexpr uint64_t SC_CLOSE = 0xF060;

// Show commands of the start-up record.
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;

// Two 16-bit words in one parameter, low word first.
constexpr int64_t MakeLParam(uint32_t low, uint32_t high) {
  return static_cast<int64_t>(((high & 0xFFFFu) << 16) | (low & 0xFFFFu));
}
constexpr uint32_t LowWord(uint64_t value) { return static_cast<uint32_t>(value & 0xFFFFu); }
constexpr uint32_t HighWord(uint64_t value) { return static_cast<uint32_t>((value >> 16) & 0xFFFFu); }
