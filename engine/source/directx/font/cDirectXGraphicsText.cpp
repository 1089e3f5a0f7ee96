/*
 * Draws laid-out text blocks, one page of glyph quads at a time. Draw binds the block's vertices
 * and the shared quad index buffer, and moves the world by the block's alignment bits. It then
 * draws through the text effect when shaders are available, or through fixed-function texture
 * stages otherwise. BatchTexture and AddToBatch let a caller merge single-page blocks into a quad
 * batch, which DrawBatch draws with the text effect. Every page is drawn from its own first
 * vertex, in runs given by ForEachQuadRun.
 */
#include "source/directx/font/cDirectXGraphicsText.h"

#include <algorithm>

#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/font/cTextLayout.h"
#include "source/directx/mesh/cQuadBatch.h"

namespace {

constexpr int32_t kHorizontalBits = cTextLayout::kAlignRight | cTextLayout::kAlignCentre;
constexpr int32_t kVerticalBits = cTextLayout::kAlignVerticalCentre;
constexpr int32_t kPlacementBits = kHorizontalBits | kVerticalBits;

}  // namespace

cDirectXGraphicsText::cDirectXGraphicsText() : cDirectXGraphicsText(cSingletonList::Process()) {}

cDirectXGraphicsText::cDirectXGraphicsText(cSingletonList& list) : cSingletonService<cDirectXGraphicsText>(list) {
  // On any list other than the process list, the object calls StandIn with itself; the destructor
  // calls StandDown with itself.
  if (&list != &cSingletonList::Process()) StandIn(this);
}

cDirectXGraphicsText::~cDirectXGraphicsText() { StandDown(this); }

void cDirectXGraphicsText::Draw(cTextBlock& block, const cColor& colour) {
  const cResourceFont* font = block.GetFont();
  if (font == nullptr || block.GetVertexCount() == 0 || GetDevice() == nullptr) return;
  // Remembered for the fixed-function path, which picks point filtering when the font has no
  // filter set.
  mPointFilter = !font->GetFilter();
  block.GetVertices().Bind();
  GetGraphics()->GetQuadIndexBuffer().Bind();
  if (block.flags & kPlacementBits) Place(block);
  const cResourceEffect* effect = textEffect.Get();
  if (ShadersAvailable && effect != nullptr && effect->GetEffect() != nullptr) {
    DrawWithEffect(block, colour);
  } else {
    DrawFixedFunction(block, colour);
  }
}

// Moves the block within the layout rectangle by its alignment bits.
void cDirectXGraphicsText::Place(const cTextBlock& block) { GetGraphics()->SetWorld(PlacedWorld(block)); }

D3DXMATRIX cDirectXGraphicsText::PlacedWorld(const cTextBlock& block) const {
  // Without placement bits the world is returned unchanged.
  if ((block.flags & kPlacementBits) == 0) return World;
  const RECT& rect = layoutRect;
  const cAABB& bounds = block.bounds;
  const float width = bounds.max.x - bounds.min.x, height = bounds.max.y - bounds.min.y;
  float a = 0;
  if ((block.flags & kHorizontalBits) == cTextLayout::kAlignRight) {
    // With rect.right 200 and bounds.max.x 150, the block moves 50 to the right. Under
    // invertHorizontal, right alignment stays put.
    a = invertHorizontal ? 0 : float(rect.right) - bounds.max.x;
  } else if ((block.flags & kHorizontalBits) == cTextLayout::kAlignCentre) {
    // The 64-bit subtraction keeps extreme rectangle edges from overflowing. A rectangle from 0 to
    // 200 with width 100 and min.x 10 gives (200 − 100) × 0.5 − 10 = 40.
    a = (float(int64_t{rect.right} - rect.left) - width) * 0.5f - bounds.min.x;
  } else if (invertHorizontal) {
    // With no horizontal bit and invertHorizontal set, the block is pushed to the right edge.
    a = float(rect.right) - bounds.max.x;
  }
  float b = 0;
  if ((block.flags & kVerticalBits) == cTextLayout::kAlignTop) {
    // A bottom of 100 with a height of 20 gives 80.
    b = float(rect.bottom) - height;
  } else if ((block.flags & kVerticalBits) == cTextLayout::kAlignVerticalCentre) {
    // The division is an integer one before the conversion, so a rectangle height of 101
    // contributes 50.
    b = float((int64_t{rect.bottom} - rect.top) / 2) - bounds.max.y * 0.5f;
  }
  D3DXMATRIX translation, world;
  D3DXMatrixTranslation(&translation, a, b, 0);
  // The translation comes first in the product, so the shift is applied before the layout's own
  // world transform.
  D3DXMatrixMultiply(&world, &translation, &World);
  return world;
}

cDirectXTexture* cDirectXGraphicsText::BatchTexture(const cTextBlock& block) const {
  const cResourceEffect* effect = textEffect.Get();
  // Only a single page that has triangles, drawn through an effect that batches quads and stored
  // in a non-declaration vertex format, can be batched.
  if (!ShadersAvailable || effect == nullptr || effect->GetEffect() == nullptr || !effect->GetEffect()->BatchesQuads() ||
      block.GetFont() == nullptr || block.pages.size() != 1 || block.pages.front().triangleCount == 0 ||
      block.GetVertices().GetFormat() == cDirectXVertexBuffer::kDeclarationFormat) {
    return nullptr;
  }
  return PageTexture(block, block.pages.front());
}

bool cDirectXGraphicsText::AddToBatch(const cTextBlock& block, cQuadBatch& batch) const {
  const cTextBlock::cPage& page = block.pages.front();
  // Two triangles per quad. The placed world is passed so that batched quads keep the block's
  // alignment.
  return batch.AddQuads(block.GetVertices(), page.firstVertex, page.triangleCount / 2,
                        GetGraphics()->GetQuadIndexBuffer(), 0, PlacedWorld(block));
}

bool cDirectXGraphicsText::DrawBatch(cQuadBatch& batch, cDirectXTexture* texture, const cColor& colour) {
  // The effect is taken from the instance that CreateTextRenderer returns.
  const cResourceEffect* effect = CreateTextRenderer()->textEffect.Get();
  if (effect == nullptr || effect->GetEffect() == nullptr) return false;
  cDirectXShaderEffect& shader = *effect->GetEffect();
  return batch.Draw(shader, colour,
                    [&] { shader.SetTexture(0, texture, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP); });
}

void cDirectXGraphicsText::DrawWithEffect(const cTextBlock& block, const cColor& colour) {
  cDirectXShaderEffect& effect = *textEffect->GetEffect();
  effect.SetColor(colour);
  while (effect.NextPass()) {
    for (const cTextBlock::cPage& page : block.pages) {
      cDirectXTexture* texture = PageTexture(block, page);
      if (page.triangleCount == 0 || texture == nullptr) continue;
      effect.SetTexture(0, texture, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
      DrawPage(page);
    }
    // A failed EndPass ends the pass loop early.
    if (!effect.EndPass()) break;
  }
}

void cDirectXGraphicsText::DrawFixedFunction(const cTextBlock& block, const cColor& colour) {
  cRenderDevice& device = *GetDevice();
  cDirectXGraphics& graphics = *GetGraphics();
  device.SetRenderState(D3DRS_TEXTUREFACTOR, colour.GetArgb());
  device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  // The device's filter is put back after the pages are drawn.
  const uint32_t rememberedFilter = graphics.GetTextureFilter();
  graphics.SetTextureFilter(mPointFilter ? D3DTEXF_POINT : D3DTEXF_LINEAR);
  // Unbinds every stage above 0, so only the page texture and the colour factor feed the output.
  for (uint32_t stage = 1; stage < kStageCount; ++stage) UnbindTextureStage(stage);
  for (const cTextBlock::cPage& page : block.pages) {
    cDirectXTexture* texture = PageTexture(block, page);
    if (texture == nullptr) continue;
    texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
    DrawPage(page);
  }
  graphics.SetTextureFilter(rememberedFilter);
}

// From the page's own first vertex, so the 16-bit indices never wrap into another page's quads.
void cDirectXGraphicsText::DrawPage(const cTextBlock::cPage& page) {
  cDirectXGraphics::ForEachQuadRun(page.firstVertex, page.triangleCount / 2, [](int32_t baseVertex, uint32_t quads) {
    cDirectXGraphics::CountDraw(quads * 2);
    // Each run draws quads × 4 vertices from baseVertex, with indices starting at 0, as quads × 2
    // triangles.
    GetDevice()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, baseVertex, 0, quads * 4, 0, quads * 2);
  });
}

// The texture of the page while its resource holds one, or null.
cDirectXTexture* cDirectXGraphicsText::PageTexture(const cTextBlock& block, const cTextBlock::cPage& page) {
  const cResourceITexture* resource = block.GetFont()->GetTexture(page.texture);
  cDirectXTexture* texture = resource != nullptr ? resource->GetTexture() : nullptr;
  // Both the wrapper and the device texture inside it must exist.
  return texture != nullptr && texture->GetTexture() != nullptr ? texture : nullptr;
}
