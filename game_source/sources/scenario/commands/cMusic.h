#pragma once
// The scenario command "music": the sound becomes the progress record's music track and plays as
// music (a track that already plays goes on undisturbed; any other fades out over the crossfade
// while it fades in). Without a sound the track is emptied and the music fades out over
// kFadeOutTime. Every track an item names stays loaded for the rest of the run.

#include "sources/scenario/commands/cSoundCommand.h"

class cMusic : public cSoundCommand {
 public:
  static constexpr const char* kKeyword = "music";
  static constexpr float kFadeOutTime = 1.1f;

  using cSoundCommand::cSoundCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
