#pragma once
// One voice's stream to an output: it sounds the voice's sound from a play position, at a gain,
// on one of the output's channels, and tells at each step whether the sound goes on. The sound
// manager's voices drive it under their own lock. The OpenAL back end (`source/openal`) and the
// virtual-time test output (cTestVoiceOutput) implement it.

class cVoiceOutput {
 public:
  cVoiceOutput() = default;
  virtual ~cVoiceOutput() = default;
  cVoiceOutput(const cVoiceOutput&) = delete;
  cVoiceOutput& operator=(const cVoiceOutput&) = delete;

  // Takes a free channel (none when every channel is taken or there is no device) and readies
  // it from the play position. Silent until Play.
  virtual void Open() = 0;
  // Stops sounding and frees the channel; the play position is kept for the next Open.
  virtual void Close() = 0;
  // One step of the voice: refills what has played. False once the sound has ended (a looping
  // voice only when there is nothing to loop over) and whenever the voice has no channel.
  virtual bool Refill() = 0;
  // Back to the start of the sound.
  virtual void Rewind() = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void SetGain(float gain) = 0;
  // Starts or stops sounding where the stream stands, without a click; nothing without a channel.
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual bool HasChannel() const = 0;
};
