#pragma once
// The engine's one text renderer: draws laid-out text blocks on the graphics device, through the
// text effect when shaders are available, else with the fixed-function texture factor. Text
// draws go straight to the device, so they are not counted in the frame statistics.
//
// Each page is drawn from its own first vertex with the shared quad index buffer, in draws of at
// most 16384 quads (the quads whose 16-bit indices address distinct vertices).

#include "source/core/cSingleton.h"
#include "source/directx/cDeviceObject.h"
#include "source/directx/font/cGraphicsTextBase.h"

class cDirectXTexture;
class cQuadBatch;

class cDirectXGraphicsText : public cSingletonService<cDirectXGraphicsText>,
                             public cDeviceObject,
                             public cGraphicsTextBase {
 public:
  // The process's renderer.
  cDirectXGraphicsText();
  // A renderer listed on the given exit list; one on a list other than the process's (a test's)
  // is what CreateTextRenderer gives while it lives.
  explicit cDirectXGraphicsText(cSingletonList& list);
  ~cDirectXGraphicsText() override;

  // Nothing without a font or vertices.
  void Draw(cTextBlock& block, const cColor& colour) override;

  // The texture of the block's one page when the block draws it through the text effect, so a
  // quad batch can take it; null when it draws otherwise.
  cDirectXTexture* BatchTexture(const cTextBlock& block) const;
  // Adds the quads of such a block to the batch at the world it would draw at: the current world,
  // the block placed in the layout rectangle. False, with nothing added, when the batch refuses.
  bool AddToBatch(const cTextBlock& block, cQuadBatch& batch) const;
  // Draws the batch of such blocks (the texture their page's) through the text effect.
  static bool DrawBatch(cQuadBatch& batch, cDirectXTexture* texture, const cColor& colour);

 private:
  void Place(const cTextBlock& block);
  // The current world with the block moved within the layout rectangle by its alignment bits.
  D3DXMATRIX PlacedWorld(const cTextBlock& block) const;
  void DrawWithEffect(const cTextBlock& block, const cColor& colour);
  void DrawFixedFunction(const cTextBlock& block, const cColor& colour);
  static void DrawPage(const cTextBlock::cPage& page);
  static cDirectXTexture* PageTexture(const cTextBlock& block, const cTextBlock::cPage& page);
};

// The text renderer, created on first use.
inline cDirectXGraphicsText* CreateTextRenderer() { return cDirectXGraphicsText::Instance(); }
