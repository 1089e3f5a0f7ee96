#pragma once
// The `sound_control` kind: plays sounds as its transform motion passes given track times. Its
// cues are read once, when it has been loaded, from the properties "sound1", "sound2", ... up to
// the first that is empty; each holds a time, a comma and a sound name, optionally followed by a
// comma and "loop".

#include <string>
#include <string_view>
#include <vector>

#include "source/impl/cGameObject.h"
#include "source/sound/cResourceSound.h"

class cGameSoundControl : public cGameObject {
 public:
  struct cCue {
    float time = 0;
    bool loop = false;
    // Empty for an unknown name, or a text without a comma.
    cSoundResourceRef sound;
  };

  using cGameObject::cGameObject;
  ~cGameSoundControl() override;

  void OnLoaded() override;
  const char* TypeName() const override { return "sound_control"; }
  // While a motion plays in the subtree, plays each cue whose time the current key of the own
  // motion has passed since the last update. Nothing plays in the first update after loading.
  void Update(float dt) override;

  const std::vector<cCue>& GetCues() const { return mCues; }

  // The cue a property text describes; a sound no source holds is reported as the requester's.
  static cCue ParseCue(const std::string& text, std::string_view requester = {});

 private:
  std::vector<cCue> mCues;
  float mLastTime = 0;
  bool mSkipFirst = true;
};
