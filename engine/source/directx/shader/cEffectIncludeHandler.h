#pragma once
// The include handler of the engine's effects: an include names an `fx` resource by its file
// name, whatever the folder and extension ("shaders\common.fxo" includes the resource "common"),
// and gets that resource's raw bytes without loading it.

#include "platform/render/cEffectInclude.h"

class cEffectIncludeHandler : public cEffectInclude {
 public:
  bool Open(std::string_view name, std::string& text) override;
};
