/*
 * Plays the sound once and makes it the only sound the location tracks as busy.
 */
#include "sources/scenario/commands/cSound.h"

#include "source/sound/cSoundSet.h"
#include "sources/cLocationForm.h"

void cSound::Start() {
  GetSoundSet()->Play(GetSound(), false, 0);
  cLocationForm* owner = GetOwner();
  owner->ClearBusy();
  owner->Busy().SetSound(GetSound());
}
