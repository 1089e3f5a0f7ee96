/*
 * Owns one OpenAL source and its three buffers for the slot's lifetime, and retunes them to each
 * sound's format when the slot is lent.
 */
#include "source/openal/cSourceSlot.h"

cSourceSlot::cSourceSlot() {
  alGenSources(1, &source);
  alGenBuffers(kBufferCount, buffers);
}

cSourceSlot::~cSourceSlot() {
  // Stopping first marks every queued buffer as processed, so all of them can be unqueued before
  // deletion.
  alSourceStop(source);
  if (alIsSource(source)) {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (; queued > 0; --queued) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
    }
    alDeleteSources(1, &source);
  }
  alDeleteBuffers(kBufferCount, buffers);
}

void cSourceSlot::Prepare(const cWaveFormat& sound) {
  const bool stereo = sound.channels == 2;
  if (sound.bitsPerSample == 16) {
    format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  } else {
    format = stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
  }
  frequency = static_cast<int>(sound.samplesPerSecond);
  blockAlign = sound.blockAlign;
  // Sources sit at the listener: there is no positional sound.
  alSourcef(source, AL_PITCH, 1.0f);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alGetError();
  // Example: 44100 Hz 16-bit stereo averages 176400 bytes per second, so each buffer stages that
  // many bytes.
  for (std::vector<uint8_t>& bytes : staging) bytes.resize(sound.averageBytesPerSecond);
}

int cSourceSlot::BufferIndex(ALuint buffer) const {
  for (int index = 0; index < kBufferCount; ++index) {
    if (buffers[index] == buffer) return index;
  }
  return -1;
}
