/*
 * Answers the controls' input queries from the input manager's state blocks: a key code picks a
 * block and an index within it, and each key query answers false when the code names no usable
 * block.
 */
#include "source/impl/ControlInput.h"

#include "source/input/cInputManager.h"
#include "source/sound/cSoundSet.h"

namespace {

constexpr uint8_t kLeftButton = 0;

const cStateBlock& MouseButtons() { return GetInputManager()->GetBlock(cInputManager::kMouseBlock); }

}  // namespace

bool IsLeftButtonPressed() { return MouseButtons().IsPressed(kLeftButton); }

bool IsLeftButtonReleased() { return MouseButtons().IsReleased(kLeftButton); }

void PlayControlSound(const cSoundResourceRef& sound) {
  if (sound) GetSoundSet()->Play(sound, false, 0.0f);
}

bool IsLeftButtonDown() { return MouseButtons().IsDown(kLeftButton); }

namespace {

// The manager reads whatever block it is asked for, so the code's block is checked here.
const cStateBlock* KeyBlock(int32_t keyCode) {
  // The high bits pick the block: kKeyEnter 256 gives block 1 index 0, kKeyUp 200 gives block 0
  // index 200; a negative code gives a negative block, which is refused below.
  const int32_t block = keyCode >> 8;
  if (block % 16 == kNoKeyBlock || block < 0 || block >= cInputManager::kBlockCount) return nullptr;
  return &GetInputManager()->GetBlock(block);
}

// The low byte is the index within the block.
uint8_t KeyIndex(int32_t keyCode) { return static_cast<uint8_t>(keyCode & 0xFF); }

}  // namespace

bool IsKeyPressed(int32_t keyCode) {
  const cStateBlock* block = KeyBlock(keyCode);
  return block != nullptr && block->IsPressed(KeyIndex(keyCode));
}

bool IsKeyDown(int32_t keyCode) {
  const cStateBlock* block = KeyBlock(keyCode);
  return block != nullptr && block->IsDown(KeyIndex(keyCode));
}

bool IsKeyReleased(int32_t keyCode) {
  const cStateBlock* block = KeyBlock(keyCode);
  return block != nullptr && block->IsReleased(KeyIndex(keyCode));
}
