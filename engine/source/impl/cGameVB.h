#pragma once
// The game_vb kind: an object that draws a vertex buffer filled by game code (a triangle list with
// one texture). Game code makes it directly; scene files cannot name it.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cVertexBufferModel.h"

class cGameVB : public cGameObject {
 public:
  cGameVB(const std::string& name, cGameObject* parent);
  ~cGameVB() override { SetModel(nullptr); }

  const char* TypeName() const override { return "game_vb"; }

  // Holds the new texture and releases the one held before.
  void SetTexture(const cTextureResourceRef& texture) { mModel.SetTexture(texture); }
  // For the game to set the format of and fill.
  cDirectXVertexBuffer& GetVertexBuffer() { return mModel.GetVertexBuffer(); }

 private:
  cVertexBufferModel mModel;
};
