#pragma once
// The `sound` kind: a sound file whose loading builds a decoder over its bytes, from which every
// voice of the sound pulls PCM. Small files are held in memory, large ones are streamed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"
#include "source/sound/cSoundDecoder.h"

class cResourceSound : public cResourceKind<cResourceSound> {
 public:
  // Stored sizes from this one on are not compressed when packing, so they stream from the archive.
  static constexpr uint32_t kStreamedSize = 500000;

  using cResourceKind::cResourceKind;

  // Registers the kind "sound" for the extensions "vag", "wav" and "ogg", and the readers: Ogg
  // Vorbis first, then WAVE.
  static void RegisterKind();

  // True when a reader accepted the bytes; the readers choose by content, not by extension.
  bool Load() override;
  bool Unload() override;
  bool CompressWhenPacking() const override;
  const char* KindName() const override { return "sound"; }

  // None while unloaded or when no reader accepted the data.
  cSoundDecoder* Decoder() const { return mDecoder.get(); }
  // Seconds; 0 without a decoder.
  float Length() const { return mDecoder ? mDecoder->Duration() : 0.0f; }

 private:
  std::unique_ptr<cStream> OpenData();

  std::unique_ptr<cSoundDecoder> mDecoder;
};

using cSoundResourceRef = cResourceRef<cResourceSound>;

// Point the handle at the sound of that name (empty when there is none).
inline void AssignSoundByCString(const char* name, cSoundResourceRef& reference) { reference.Assign(name); }
inline void AssignSoundByName(cSoundResourceRef& reference, const std::string& name) { reference.Assign(name); }
// The same for a sound that data names: a name no source holds is reported, naming the requester
// ("object door").
void AssignNamedSound(cSoundResourceRef& reference, const std::string& name, std::string_view requester);
