#pragma once
// The text renderer's device-independent half: the table binding numeric font ids to fonts, the
// layout rectangle, the two layout switches, the text effect, and a text block of its own for
// formatted one-off output (Printf). Callers lay their text out into blocks of their own with
// BuildText and draw them with Draw, which the device's renderer implements. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/D3dTypes.h"
#include "source/core/cColor.h"
#include "source/directx/font/cTextBlock.h"
#include "source/directx/shader/cResourceEffect.h"

class cGraphicsTextBase {
 public:
  // Printf's buffer holds this many UTF-16 units, the last one for the terminator.
  static constexpr size_t kPrintfBufferSize = 1000;

  cGraphicsTextBase() = default;
  cGraphicsTextBase(const cGraphicsTextBase&) = delete;
  cGraphicsTextBase& operator=(const cGraphicsTextBase&) = delete;
  virtual ~cGraphicsTextBase() = default;

  // Draws a laid-out block at the current world transform, placed in the layout rectangle by
  // its flags, in the colour.
  virtual void Draw(cTextBlock& block, const cColor& colour) = 0;

  // Binds the id to the font registered under the name, replacing an earlier binding; an unknown
  // name changes nothing. No reference is taken: the font loads when a block first holds it.
  void RegisterFont(int32_t id, const std::string& name);
  // Point-samples the font of a bound id when noFilter is set; an unbound id is ignored.
  void SetFontFiltering(int32_t id, bool noFilter);
  // The font bound to the id. An unbound id is logged and gives the font of the lowest bound id,
  // or null when no font is bound at all.
  cResourceFont* GetFont(int32_t id) const;
  // Whether the font bound to the id has a glyph for the UTF-16 unit; false for an unbound id.
  bool HasGlyph(int32_t id, char16_t code) const;
  // Whether a text in the font bound to the id shows the UTF-16 unit: a glyph of the font, or the
  // space, which the layout advances by the font's space width and never draws from a glyph.
  // False for an unbound id.
  bool CanShow(int32_t id, char16_t code) const;
  // The font Printf uses: the id's font, or for an unbound id the lowest-id font (logged as -1).
  void SetFont(int32_t id);

  // Lays the text out into the block with the block's font: in a box as wide as rect, aligned by
  // the block's flags, with the modes (ellipsis, single line) of mode. A block without a font is
  // left empty.
  void BuildText(const RECT& rect, cTextBlock& block, std::u16string_view text, int32_t mode);
  // Formats printf-style (UTF-8) into at most 999 UTF-16 units and draws it in the layout
  // rectangle with the current font; nothing without one. flags are the block flags and modes.
  void Printf(int32_t flags, const cColor& colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

  const std::map<int32_t, cResourceFont*>& GetFonts() const { return mFonts; }
  cTextBlock& GetOwnBlock() { return mOwnBlock; }

  // The box for Printf and the reference of draw-time placement; callers may replace it for a
  // while.
  RECT layoutRect;
  // Right-to-left alignment: left and right alignment swap meaning.
  bool invertHorizontal = false;
  // Every token stays on the current line; only line breaks start new lines.
  bool skipWrap = false;
  // The effect of the shader path; without one (or without shaders) text draws fixed-function.
  cEffectResourceRef textEffect;

 protected:
  // Set by each Draw from the block's font.
  bool mPointFilter = false;

 private:
  std::map<int32_t, cResourceFont*> mFonts;
  cTextBlock mOwnBlock;
};
