#include "source/core/cXmlTokenizer.h"

#include "source/core/StringUtils.h"

namespace {

constexpr size_t kTokenReserve = 1000;

bool IsSpace(char c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool IsDelimiter(char c) {
  return c == '\t' || c == ' ' || c == '"' || c == '/' || c == '<' || c == '=' || c == '>';
}

}  // namespace

cXmlTokenizer::cXmlTokenizer(std::string_view input) : mInput(input) {
  mToken.reserve(kTokenReserve);
}

bool cXmlTokenizer::NextToken() {
  mToken.clear();
  SkipSpace();
  mToken += mLookAhead;
  if (IsDelimiter(mLookAhead)) {
    ReadChar();
  } else {
    while (!AtEnd()) {
      ReadChar();
      if (IsDelimiter(mLookAhead)) break;
      mToken += mLookAhead;
    }
  }
  return !AtEnd();
}

std::string cXmlTokenizer::ReadQuotedValue() {
  SkipSpace();
  while (mLookAhead != '"' && !AtEnd()) ReadChar();
  std::string value;
  while (!AtEnd()) {
    ReadChar();
    if (mLookAhead == '"') break;
    value += mLookAhead;
  }
  // The closing quote must not start the next token.
  mLookAhead = 0;
  return value;
}

std::string cXmlTokenizer::ReadElementText() {
  SkipSpace();
  std::string text;
  while (mLookAhead != '<') {
    text += mLookAhead;
    if (AtEnd()) break;
    ReadChar();
  }
  TrimBlanks(text);
  return text;
}

void cXmlTokenizer::SkipToDoubleDash() {
  int dashes = 0;
  for (;;) {
    dashes = mLookAhead == '-' ? dashes + 1 : 0;
    if (dashes == 2 || AtEnd()) return;
    ReadChar();
  }
}

void cXmlTokenizer::ReadChar() {
  if (!AtEnd()) mLookAhead = mInput[mPosition++];
}

void cXmlTokenizer::SkipSpace() {
  while (IsSpace(mLookAhead) && !AtEnd()) ReadChar();
}
