#pragma once
// Splits the bytes of an XML document into the tokens, quoted values and element texts that
// the document parser reads, with one byte of look-ahead.
//
// Space characters are the bytes 0, tab, LF, CR and space; delimiters are tab, space, '"',
// '/', '<', '=' and '>' (LF and CR are not delimiters, so they stay inside names).
//
// Everything read is a view into the input, which must outlive the views.

#include <string_view>

class cXmlTokenizer {
 public:
  explicit cXmlTokenizer(std::string_view input) : mInput(input) {}

  // Reads the next token: one delimiter, or a run of other bytes. False once the input has
  // ended, so the token whose reading reached the end is never used.
  bool NextToken();
  std::string_view Token() const { return mToken; }
  // The bytes between the next two double quotes; the closing quote is consumed.
  std::string_view ReadQuotedValue();
  // The bytes up to the next '<', without bytes 0 to 32 at either end.
  std::string_view ReadElementText();
  // Reads on from the look-ahead until two consecutive '-' have been seen.
  void SkipToDoubleDash();

 private:
  void ReadChar() {
    if (AtEnd()) return;
    mLookAhead = mInput[mPosition++];
    mLookAheadInInput = true;
  }
  bool AtEnd() const { return mPosition >= mInput.size(); }
  void SkipSpace();
  // Makes the byte at the index the look-ahead; past the end, the last byte stays it.
  void MoveTo(size_t index);
  // Where the look-ahead sits in the input; only valid while mLookAheadInInput.
  size_t LookAheadIndex() const { return mPosition - 1; }

  std::string_view mInput;
  size_t mPosition = 0;
  char mLookAhead = 0;
  // False at the start and after a quoted value, when the look-ahead is a made-up 0.
  bool mLookAheadInInput = false;
  std::string_view mToken;
};
