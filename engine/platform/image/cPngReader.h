#pragma once
// One PNG file in memory read through libpng: its header, then its pixels straight into rows the
// caller owns, row by row (interlaced passes combined in place), so no copy of the image is made.
// Palette, grey, 16-bit and transparency-keyed images all come out as 0xAARRGGBB words; a tRNS
// chunk counts as alpha. Gamma and colour-profile chunks are not applied.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image/ImageRows.h"

struct png_struct_def;
struct png_info_def;

class cPngReader {
 public:
  // Keeps a view of the bytes; they must outlive the reader.
  cPngReader(const uint8_t* bytes, size_t size);
  ~cPngReader();
  cPngReader(const cPngReader&) = delete;
  cPngReader& operator=(const cPngReader&) = delete;

  // Reads every chunk before the image data. False, with Error() set, for a damaged header.
  bool ReadHeader(cImageHeader& header);
  // After ReadHeader: the whole image into the rows (width x height pixels), then the chunks up to
  // the end chunk. False, with Error() set, for damaged or cut-short data; rows may be partly written.
  bool Decode(const cImageRows& rows);
  // libpng's own words for the last failure.
  const std::string& Error() const { return mError; }

 private:
  // Runs a step under libpng's error jump; false when the step failed. Steps keep no locals that
  // need destroying, as the jump skips their frames.
  bool Guarded(void (cPngReader::*step)());
  void ReadInfoStep();
  void PrepareRowsStep();
  void ReadRowsStep();

  static void ReadBytes(png_struct_def* png, uint8_t* out, size_t length);
  static void OnError(png_struct_def* png, const char* message);
  static void OnWarning(png_struct_def* png, const char* message);

  const uint8_t* mBytes;
  size_t mSize;
  size_t mAt = 0;
  png_struct_def* mPng = nullptr;
  png_info_def* mInfo = nullptr;
  bool mHeaderRead = false;
  bool mHasAlpha = false;
  int mPasses = 1;
  cImageRows mRows;
  std::string mError;
};
