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
