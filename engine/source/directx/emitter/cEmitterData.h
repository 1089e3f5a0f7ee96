#pragma once
// A loaded emitter effect file: its emitter descriptions in file order, the texture drawn on every
// particle, the effect's name and whether it loops.

#include <memory>
#include <string>
#include <vector>

#include "source/directx/emitter/cEmitterDesc.h"
#include "source/directx/texture/cResourceITexture.h"

class cStream;

class cEmitterData {
 public:
  // Reads a whole file. A damaged one is logged at error level, naming the effect (source) and
  // the first fault, and leaves the data empty. Modifiers whose keys their mode cannot use are
  // kept, do nothing, and are logged once here.
  bool Read(cStream& stream, const std::string& source);

  const std::vector<std::unique_ptr<cEmitterDesc>>& Descriptions() const { return mDescriptions; }
  // Empty when the name is empty or no texture of that name is registered.
  const cTextureResourceRef& Texture() const { return mTexture; }
  const std::string& Name() const { return mName; }
  bool Loop() const { return mLoop; }

 private:
  bool ReadContents(cStream& stream, std::string& failure);
  void Clear();
  void ReportIdleModifiers(const std::string& source) const;

  std::vector<std::unique_ptr<cEmitterDesc>> mDescriptions;
  cTextureResourceRef mTexture;
  std::string mName;
  bool mLoop = false;
};
