#pragma once
// The engine's input: reads the keyboard, the mouse and up to four joysticks once a frame and
// keeps each device's state double-buffered, so consumers can test down, pressed this frame
// and released this frame. A mouse thread latches clicks and movement between frames.
//
// Key codes stored in data are block x 256 + index into these blocks.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/cInputSystem.h"
#include "platform/render/D3dxMath.h"
#include "platform/system/cEvent.h"
#include "source/core/cDelegate.h"
#include "source/core/cSingleton.h"
#include "source/input/cInputHost.h"
#include "source/input/cMouseThread.h"
#include "source/input/cStateBlock.h"

class cInputManager : public cSingletonService<cInputManager> {
 public:
  // The blocks, in order; slots use the same numbers.
  static constexpr int kKeyboardBlock = 0;
  static constexpr int kVirtualKeyBlock = 1;
  static constexpr int kMouseBlock = 2;
  static constexpr int kFirstJoystickBlock = 3;
  static constexpr int kMaxJoysticks = 4;
  static constexpr int kBlockCount = kFirstJoystickBlock + kMaxJoysticks;

  // Entries of the virtual-key block (1 while down).
  static constexpr uint8_t kVirtualEnter = 0;
  static constexpr uint8_t kVirtualAlt = 1;
  static constexpr uint8_t kVirtualCtrl = 2;
  static constexpr uint8_t kVirtualShift = 3;
  // In the virtual-key block: any keyboard key down; in a joystick block: any of buttons 0-15.
  static constexpr uint8_t kAnyKey = 255;

  static constexpr int32_t kJoystickAxisMinimum = -10;
  static constexpr int32_t kJoystickAxisMaximum = 10;
  static constexpr uint32_t kJoystickDeadZone = 1000;

  // The real devices, over the application window.
  cInputManager();
  // A manager on a list other than the process's (a test's) is what GetInputManager gives while
  // it lives.
  cInputManager(cSingletonList& list, std::unique_ptr<cInputSystem> system, std::unique_ptr<cInputHost> host);
  ~cInputManager() override;

  // Sets up the keyboard and the mouse (and the joysticks when asked) and starts the mouse
  // thread. False when the system, the keyboard or the mouse cannot be set up: there is no
  // input then, and Update changes nothing.
  bool Init(bool joysticks);
  // Reads every device for this frame. Main thread, once a frame, before the scene's input.
  void Update(float dt);
  // One keystroke: the key (0 for text an input method gave without a key of its own) and the
  // characters the system's keyboard layout typed with it, as its own key event made them (none
  // for keys that type nothing).
  struct cKeystroke {
    uint8_t keyCode = 0;
    std::u16string text;
  };

  // The characters the keys down in this frame typed when they went down, in key-code order;
  // false (and empty) when none.
  bool GetTypedText(std::u16string& text) const;
  // The characters of the keystrokes since the last frame, in the order typed, also of keys
  // already let go; false (and empty) when none.
  bool GetNewlyTypedText(std::u16string& text) const;
  // The keystrokes since the last frame in the order they were made, also of keys already let go;
  // a key tapped twice between two frames is there twice.
  const std::vector<cKeystroke>& GetKeystrokes() const { return mKeystrokes; }

  const cStateBlock& GetBlock(int block) const { return mBlocks[block]; }
  // This frame's movement of a slot: the mouse's x, y and wheel in device units; a joystick's
  // x and y axis positions.
  const D3DXVECTOR3& GetMovement(int slot) const { return mMovement[slot]; }
  // The mouse slot's position: the cursor in the window's client coordinates (x, y, 0).
  const D3DXVECTOR3& GetPosition(int slot) const { return mPosition[slot]; }

 private:
  void OpenJoysticks();
  void OnActivation(bool active);
  void UpdateKeyboard();
  void UpdateVirtualKeys();
  void UpdateMouse();
  void UpdateJoysticks();
  void UpdateJoystick(int index);
  void UpdateCursor();

  std::unique_ptr<cInputSystem> mSystem;
  std::unique_ptr<cInputHost> mHost;
  std::unique_ptr<cKeyboardDevice> mKeyboard;
  std::unique_ptr<cMouseDevice> mMouse;
  std::array<std::unique_ptr<cJoystickDevice>, kMaxJoysticks> mJoysticks;
  // Set by the mouse thread after each read it makes.
  cEvent mMouseReadSignal{false, true};
  std::unique_ptr<cMouseThread> mMouseThread;
  std::array<cStateBlock, kBlockCount> mBlocks;
  std::vector<cKeystroke> mKeystrokes;
  // What each key typed when it last went down.
  std::array<std::u16string, 256> mTypedBy;
  std::array<D3DXVECTOR3, kBlockCount> mMovement{};
  std::array<D3DXVECTOR3, kBlockCount> mPosition{};
  cDelegateRef<bool> mActivationListener;
};

inline cInputManager* GetInputManager() { return cInputManager::Instance(); }
