#pragma once
// Emitter effects read from files the fixture writer makes, the way a resource reads them.

#include <memory>
#include <string>
#include <vector>

#include "fixtures/EmitterFileWriter.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/emitter/cEmitterData.h"
#include "source/directx/emitter/cParticleModifierFactory.h"
#include "support/ByteFixtures.h"

// The data of the file, or null when the reader refuses it.
inline std::unique_ptr<cEmitterData> ReadEmitterFile(const std::string& bytes) {
  cMemoryStream stream = MemoryStreamOf(bytes);
  stream.Seek(0, cStream::kBegin);
  auto data = std::make_unique<cEmitterData>();
  return data->Read(stream, "test") ? std::move(data) : nullptr;
}

inline std::unique_ptr<cEmitterData> ReadEmitterFile(const cEmitterFile& file) {
  return ReadEmitterFile(WriteEmitterFile(file));
}

// An effect of the one description.
inline std::unique_ptr<cEmitterData> EmitterOf(cEmitterFileDescription description, bool loop = false) {
  cEmitterFile file;
  file.descriptions = {std::move(description)};
  file.loop = loop ? 1 : 0;
  return ReadEmitterFile(file);
}

// A modifier of the pair with its keys read from the file layout.
inline std::unique_ptr<cParticleModifier> ReadModifier(uint32_t param, uint32_t mode,
                                                       std::vector<std::vector<float>> keys,
                                                       bool alternative = false) {
  std::unique_ptr<cParticleModifier> modifier = GetModifierFactory()->Create(mode, param, alternative);
  cEmitterFile file;
  file.descriptions = {
      EmitterFileDescription({}, {EmitterFileModifier(param, mode, std::move(keys), alternative)})};
  const std::string bytes = WriteEmitterFile(file);
  // The keys start after the description count, the two list counts and the modifier's 9 bytes.
  cMemoryStream stream = MemoryStreamOf(bytes.substr(4 + 4 + 4 + 9));
  stream.Seek(0, cStream::kBegin);
  modifier->ReadKeys(stream);
  return modifier;
}
