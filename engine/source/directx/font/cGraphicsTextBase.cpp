/*
 * Keeps the table binding font ids to fonts and turns text into drawable blocks. BuildText sizes
 * the block's vertex buffer so each font page has room for every character, runs a cTextLayout
 * with the image size of each page, then copies each page's quads into that page's slot and
 * records one page entry per page that has quads. Printf formats into the renderer's own block,
 * lays it out in the layout rectangle and hands it to the device renderer's Draw.
 */
#include "source/directx/font/cGraphicsTextBase.h"

#include <cstdarg>
#include <cstdio>

#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/font/cTextLayout.h"

namespace {

const char* const kSourceFile = "source\\cGraphicsTextBase";
// A block larger than this is refused rather than allocated: 80 MB of vertices, far beyond any
// text a screen shows (1000 characters in a font of 1000 pages).
constexpr uint64_t kMaxBlockVertices = uint64_t{1} << 22;
constexpr uint32_t kVerticesPerQuad = 4;

// The image size of every page of the font; 0 x 0 where the page has no texture.
std::vector<cTextPageSize> PageSizes(const cResourceFont& font) {
  std::vector<cTextPageSize> sizes(font.GetTextureCount());
  for (size_t page = 0; page < sizes.size(); ++page) {
    const cResourceITexture* resource = font.GetTexture(page);
    const cDirectXTexture* texture = resource != nullptr ? resource->GetTexture() : nullptr;
    // A page without a loaded texture keeps its 0 x 0 size, so the layout still advances past its
    // glyphs but emits no quads for them.
    if (texture == nullptr || texture->GetTexture() == nullptr) continue;
    const RECT& image = texture->GetImageRect();
    sizes[page] = {image.right - image.left, image.bottom - image.top};
  }
  return sizes;
}

}  // namespace

void cGraphicsTextBase::RegisterFont(int32_t id, const std::string& name) {
  if (cResourceFont* font = LookupFontResource(name)) mFonts[id] = font;
}

void cGraphicsTextBase::SetFontFiltering(int32_t id, bool noFilter) {
  const auto found = mFonts.find(id);
  if (found != mFonts.end()) found->second->SetFilter(!noFilter);
}

cResourceFont* cGraphicsTextBase::GetFont(int32_t id) const {
  const auto found = mFonts.find(id);
  if (found != mFonts.end()) return found->second;
  LogAt(cLog::kInfo, kSourceFile, 170, "Font : %i , wasn't found\n", id);
  return mFonts.empty() ? nullptr : mFonts.begin()->second;
}

bool cGraphicsTextBase::HasGlyph(int32_t id, char16_t code) const {
  const auto found = mFonts.find(id);
  return found != mFonts.end() && found->second->FindGlyph(code) != nullptr;
}

bool cGraphicsTextBase::CanShow(int32_t id, char16_t code) const {
  return code == u' ' ? mFonts.contains(id) : HasGlyph(id, code);
}

void cGraphicsTextBase::SetFont(int32_t id) { mOwnBlock.SetFont(GetFont(mFonts.contains(id) ? id : -1)); }

void cGraphicsTextBase::BuildText(const RECT& rect, cTextBlock& block, std::u16string_view text, int32_t mode) {
  // find gives npos when there is no NUL, and substr(0, npos) keeps the whole text.
  text = text.substr(0, text.find(u'\0'));
  block.pages.clear();
  block.bounds = cAABB();
  cDirectXVertexBuffer& vertices = block.GetVertices();
  const cResourceFont* font = block.GetFont();
  // Each page is sized for every character, so no page can overflow: 10 characters in a 3-page
  // font take 120 vertices, page 2 starting at vertex 80.
  const uint64_t charactersPerPage = text.size();
  const uint64_t vertexCount = font != nullptr ? charactersPerPage * font->GetTextureCount() * kVerticesPerQuad : 0;
  // The count is computed in 64 bits and checked before SetCount, so an oversized block is refused
  // before its buffer is sized.
  if (vertexCount > kMaxBlockVertices) {
    LogAt(cLog::kError, kSourceFile, 0, "Text of %u characters in font %s of %u pages is too long to lay out",
          uint32_t(text.size()), font->Name().c_str(), uint32_t(font->GetTextureCount()));
    vertices.SetCount(0);
    return;
  }
  // Set before the early return so a null font or an empty text leaves the buffer at zero
  // vertices, not at the previous text's count.
  vertices.SetCount(uint32_t(vertexCount));
  if (font == nullptr || text.empty()) return;

  cTextLayout layout(*font, PageSizes(*font), invertHorizontal, skipWrap);
  layout.Build(text, float(int64_t{rect.right} - rect.left), block.flags, mode);
  block.bounds = layout.GetBounds();
  // Single-line layout leaves the block's earlier lineHeight untouched.
  if (layout.IsWrapped()) block.lineHeight = layout.GetLineHeight();
  // Zero here means a font with no pages; there is nothing to lock.
  if (vertexCount == 0) return;

  auto* locked = static_cast<cTextVertex*>(vertices.Lock(0, uint32_t(vertexCount)));
  // When the lock fails, the block keeps its bounds but has no page records, so it draws nothing.
  if (locked == nullptr) return;
  const std::vector<std::vector<cTextVertex>>& pageVertices = layout.GetPageVertices();
  for (uint32_t page = 0; page < pageVertices.size(); ++page) {
    const std::vector<cTextVertex>& quads = pageVertices[page];
    if (quads.empty()) continue;
    const auto firstVertex = uint32_t(page * charactersPerPage * kVerticesPerQuad);
    std::copy(quads.begin(), quads.end(), locked + firstVertex);
    // Two triangles per four-vertex quad: 12 vertices give 6 triangles.
    block.pages.push_back({firstVertex, uint32_t(quads.size() / kVerticesPerQuad * 2), page});
  }
  vertices.Unlock();
}

void cGraphicsTextBase::Printf(int32_t flags, const cColor& colour, const char* format, ...) {
  if (mOwnBlock.GetFont() == nullptr) return;
  // Room for the UTF-8 form of the most units the buffer keeps; a character cut at the end is dropped.
  char narrow[(kPrintfBufferSize - 1) * 3 + 1];
  va_list arguments;
  va_start(arguments, format);
  // vsnprintf cuts longer output to the buffer and always terminates it.
  std::vsnprintf(narrow, sizeof narrow, format, arguments);
  va_end(arguments);
  std::u16string text = ToWide(narrow);
  if (text.size() > kPrintfBufferSize - 1) text.resize(kPrintfBufferSize - 1);
  // The same value serves as the block's alignment flags and as BuildText's mode bits.
  mOwnBlock.flags = flags;
  BuildText(layoutRect, mOwnBlock, text, flags);
  Draw(mOwnBlock, colour);
}
