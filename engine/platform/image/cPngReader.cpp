/*
 * Drives libpng over a buffer in memory. The constructor routes every read to ReadBytes, which
 * serves bytes from mAt onward. Each libpng call runs inside Guarded, whose setjmp catches the
 * longjmp OnError makes after storing libpng's message. ReadHeader must come first; Decode then
 * sets the transforms, checks that rows come out at four bytes per pixel, and reads them.
 */
#include "platform/image/cPngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

cPngReader::cPngReader(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {
  mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
  if (mPng != nullptr) mInfo = png_create_info_struct(mPng);
  // Without an info struct no reader is set, and Guarded refuses every step.
  if (mInfo != nullptr) png_set_read_fn(mPng, this, ReadBytes);
}

cPngReader::~cPngReader() {
  if (mPng != nullptr) png_destroy_read_struct(&mPng, mInfo != nullptr ? &mInfo : nullptr, nullptr);
}

bool cPngReader::Guarded(void (cPngReader::*step)()) {
  if (mInfo == nullptr) {
    mError = "libpng could not start";
    return false;
  }
  // setjmp returns nonzero when OnError jumps back here, so the step was cut off mid-way.
  if (setjmp(png_jmpbuf(mPng)) != 0) return false;
  (this->*step)();
  return true;
}

bool cPngReader::ReadHeader(cImageHeader& header) {
  header = cImageHeader();
  mHeaderRead = false;
  if (mBytes == nullptr || !Guarded(&cPngReader::ReadInfoStep)) return false;
  mHeaderRead = true;
  header.width = png_get_image_width(mPng, mInfo);
  header.height = png_get_image_height(mPng, mInfo);
  header.hasAlpha = mHasAlpha;
  return true;
}

bool cPngReader::Decode(const cImageRows& rows) {
  if (!mHeaderRead || rows.bits == nullptr) {
    mError = "no header read";
    return false;
  }
  if (!Guarded(&cPngReader::PrepareRowsStep)) return false;
  // After the transforms every row must be width × 4 bytes and fit in the caller's pitch.
  // Otherwise the rows would overrun or be misread.
  if (png_get_rowbytes(mPng, mInfo) != size_t(png_get_image_width(mPng, mInfo)) * 4 ||
      rows.pitch < png_get_rowbytes(mPng, mInfo)) {
    mError = "pixels do not convert to 32 bits";
    return false;
  }
  mRows = rows;
  // Cleared before reading, so a second Decode is refused even when this one fails.
  mHeaderRead = false;  // the rows are read once
  return Guarded(&cPngReader::ReadRowsStep);
}

void cPngReader::ReadInfoStep() {
  png_read_info(mPng, mInfo);
  int colourType = png_get_color_type(mPng, mInfo);
  mHasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(mPng, mInfo, PNG_INFO_tRNS) != 0;
}

// Every kind of PNG to blue, green, red, alpha bytes; the high byte of 16-bit samples, as the
// engine has always taken them.
void cPngReader::PrepareRowsStep() {
  png_set_expand(mPng);
  png_set_strip_16(mPng);
  png_set_gray_to_rgb(mPng);
  png_set_bgr(mPng);
  // Images without alpha get a 255 byte after each pixel, so every kind comes out as four bytes.
  if (!mHasAlpha) png_set_filler(mPng, 0xFF, PNG_FILLER_AFTER);
  // Interlaced images need several passes (Adam7 has seven); others need one.
  mPasses = png_set_interlace_handling(mPng);
  png_read_update_info(mPng, mInfo);
}

// Each interlace pass adds its pixels to the rows the last one left.
void cPngReader::ReadRowsStep() {
  const uint32_t height = png_get_image_height(mPng, mInfo);
  for (int pass = 0; pass < mPasses; ++pass) {
    for (uint32_t y = 0; y < height; ++y) png_read_row(mPng, mRows.Row(y), nullptr);
  }
  png_read_end(mPng, nullptr);
}

void cPngReader::ReadBytes(png_struct_def* png, uint8_t* out, size_t length) {
  auto* reader = static_cast<cPngReader*>(png_get_io_ptr(png));
  // mAt never passes mSize, so the subtraction cannot wrap. png_error does not return, because
  // OnError jumps out, so the copy is skipped on a short file.
  if (length > reader->mSize - reader->mAt) png_error(png, "file is cut short");
  std::memcpy(out, reader->mBytes + reader->mAt, length);
  reader->mAt += length;
}

void cPngReader::OnError(png_struct_def* png, const char* message) {
  static_cast<cPngReader*>(png_get_error_ptr(png))->mError = message;
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors fail a step.
void cPngReader::OnWarning(png_struct_def*, const char*) {}
