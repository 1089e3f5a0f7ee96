/*
 * Holds the tokenizer's compile-time table of byte classes and its slower readers, which move the
 * one byte of look-ahead through ReadChar and MoveTo and search with memchr through Find.
 */
#include "source/core/cXmlTokenizer.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Drops bytes 0 to 32 from both ends; bytes of 0x80 and above are text.
std::string_view TrimBlanks(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

// Flags are or-ed in, so tab and space are both space and delimiter, while byte 0 is only space.
constexpr std::array<uint8_t, 256> cXmlTokenizer::MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (unsigned char c : {'\0', '\t', '\n', '\r', ' '}) classes[c] |= kSpace;
  for (unsigned char c : {'\t', ' ', '"', '/', '<', '=', '>'}) classes[c] |= kDelimiter;
  return classes;
}

constinit const std::array<uint8_t, 256> cXmlTokenizer::kClasses = MakeClasses();

std::string_view cXmlTokenizer::ReadQuotedValue() {
  SkipSpace();
  // Bytes before the opening quote are skipped: with look-ahead 'x' before x"v", MoveTo lands on
  // the quote and the value read is v.
  if (mLookAhead != '"') MoveTo(Find('"'));
  std::string_view value;
  // With no quote left, the value stays empty.
  if (!AtEnd()) {
    const char* start = mNext;
    const char* end = Find('"');
    value = std::string_view(start, static_cast<size_t>(end - start));
    MoveTo(end);
  }
  // The closing quote must not start the next token.
  mLookAhead = 0;
  mLookAheadInInput = false;
  return value;
}

std::string_view cXmlTokenizer::ReadElementText() {
  SkipSpace();
  // Nothing is read when the look-ahead is the made-up 0 left by a quoted value or is already '<';
  // otherwise the text starts at the look-ahead's own byte.
  if (!mLookAheadInInput || mLookAhead == '<') return {};
  const char* start = mNext - 1;
  const char* end = Find('<');
  MoveTo(end);
  return TrimBlanks(std::string_view(start, static_cast<size_t>(end - start)));
}

void cXmlTokenizer::SkipToDoubleDash() {
  int dashes = 0;
  for (;;) {
    dashes = mLookAhead == '-' ? dashes + 1 : 0;
    if (dashes == 2 || AtEnd()) return;
    ReadChar();
  }
}

const char* cXmlTokenizer::Find(char c) const {
  if (AtEnd()) return mEnd;
  const void* found = std::memchr(mNext, c, static_cast<size_t>(mEnd - mNext));
  return found ? static_cast<const char*>(found) : mEnd;
}
