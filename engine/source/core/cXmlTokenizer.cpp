#include "source/core/cXmlTokenizer.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint8_t kSpace = 1;
constexpr uint8_t kDelimiter = 2;

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (unsigned char c : {'\0', '\t', '\n', '\r', ' '}) classes[c] |= kSpace;
  for (unsigned char c : {'\t', ' ', '"', '/', '<', '=', '>'}) classes[c] |= kDelimiter;
  return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

bool IsSpace(char c) { return kClasses[static_cast<unsigned char>(c)] & kSpace; }
bool IsDelimiter(char c) { return kClasses[static_cast<unsigned char>(c)] & kDelimiter; }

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

bool cXmlTokenizer::NextToken() {
  SkipSpace();
  if (!mLookAheadInInput) {
    // Only at the end of the input, so the token is never used.
    mToken = {};
    return false;
  }
  const size_t start = LookAheadIndex();
  if (IsDelimiter(mLookAhead)) {
    mToken = mInput.substr(start, 1);
    ReadChar();
    return !AtEnd();
  }
  size_t end = mPosition;
  while (end < mInput.size() && !IsDelimiter(mInput[end])) ++end;
  mToken = mInput.substr(start, end - start);
  MoveTo(end);
  return !AtEnd();
}

std::string_view cXmlTokenizer::ReadQuotedValue() {
  SkipSpace();
  if (mLookAhead != '"') {
    const void* quote = AtEnd() ? nullptr : std::memchr(mInput.data() + mPosition, '"', mInput.size() - mPosition);
    MoveTo(quote ? static_cast<size_t>(static_cast<const char*>(quote) - mInput.data()) : mInput.size());
  }
  std::string_view value;
  if (!AtEnd()) {
    const size_t start = mPosition;
    const void* quote = std::memchr(mInput.data() + start, '"', mInput.size() - start);
    const size_t end = quote ? static_cast<size_t>(static_cast<const char*>(quote) - mInput.data()) : mInput.size();
    value = mInput.substr(start, end - start);
    MoveTo(end);
  }
  // The closing quote must not start the next token.
  mLookAhead = 0;
  mLookAheadInInput = false;
  return value;
}

std::string_view cXmlTokenizer::ReadElementText() {
  SkipSpace();
  if (!mLookAheadInInput) return {};
  if (mLookAhead == '<') return {};
  const size_t start = LookAheadIndex();
  const void* open = AtEnd() ? nullptr : std::memchr(mInput.data() + mPosition, '<', mInput.size() - mPosition);
  const size_t end = open ? static_cast<size_t>(static_cast<const char*>(open) - mInput.data()) : mInput.size();
  MoveTo(end);
  return TrimBlanks(mInput.substr(start, end - start));
}

void cXmlTokenizer::SkipToDoubleDash() {
  int dashes = 0;
  for (;;) {
    dashes = mLookAhead == '-' ? dashes + 1 : 0;
    if (dashes == 2 || AtEnd()) return;
    ReadChar();
  }
}

void cXmlTokenizer::SkipSpace() {
  while (IsSpace(mLookAhead) && !AtEnd()) ReadChar();
}

void cXmlTokenizer::MoveTo(size_t index) {
  if (index < mInput.size()) {
    mPosition = index;
    ReadChar();
  } else if (!AtEnd()) {
    mPosition = mInput.size() - 1;
    ReadChar();
  }
}
