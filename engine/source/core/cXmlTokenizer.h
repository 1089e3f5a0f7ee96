#pragma once
// Splits the bytes of an XML document into the tokens, quoted values and element texts that
// the document parser reads, with one byte of look-ahead.
//
// Space characters are the bytes 0, tab, LF, CR and space; delimiters are tab, space, '"',
// '/', '<', '=' and '>' (LF and CR are not delimiters, so they stay inside names).

#include <string>
#include <string_view>

class cXmlTokenizer {
 public:
  explicit cXmlTokenizer(std::string_view input);

  // Reads the next token: one delimiter, or a run of other bytes. False once the input has
  // ended, so the token whose reading reached the end is never used.
  bool NextToken();
  const std::string& Token() const { return mToken; }
  // The bytes between the next two double quotes; the closing quote is consumed.
  std::string ReadQuotedValue();
  // The bytes up to the next '<', without bytes 0 to 32 at either end.
  std::string ReadElementText();
  // Reads on from the look-ahead until two consecutive '-' have been seen.
  void SkipToDoubleDash();

 private:
  void ReadChar();
  bool AtEnd() const { return mPosition >= mInput.size(); }
  void SkipSpace();

  std::string_view mInput;
  size_t mPosition = 0;
  char mLookAhead = 0;
  std::string mToken;
};
