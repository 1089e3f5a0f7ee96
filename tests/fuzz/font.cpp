// Fuzz harness: the binary form of `font`, loaded, written back, and a text laid out with it in
// every mode.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/directx/font/cResourceFont.h"
#include "source/directx/font/cTextLayout.h"

namespace {

// Every ASCII character from the tab on, blanks and line breaks among them.
std::u16string SampleText() {
  std::u16string text = u"Found\t3 of 12:\r\nkey, lamp ";
  for (char16_t c = 9; c < 128; ++c) text += c;
  return text + u"\u0416\u00e9...";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cResourceDescriptor descriptor;
  descriptor.SetStream(StreamOfInput(data, size).release());
  cResourceFont font("fuzz", descriptor);
  font.Load();
  cMemoryStream written;
  font.WriteData(written);

  // Odd pages have no texture.
  std::vector<cTextPageSize> pages(font.GetTextureCount());
  for (size_t page = 0; page < pages.size(); page += 2) pages[page] = {64, 32};
  static const std::u16string text = SampleText();
  cTextLayout layout(font, pages, (size & 1) != 0, (size & 2) != 0);
  for (int32_t mode : {0, cTextLayout::kModeEllipsis, cTextLayout::kModeSingleLine}) {
    layout.Build(text, 120, cTextLayout::kAlignCentre, mode);
  }
  return 0;
}
