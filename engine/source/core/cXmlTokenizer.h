#pragma once
// Splits the bytes of an XML document into the tokens, quoted values and element texts that
// the document parser reads, with one byte of look-ahead.
//
// Space characters are the bytes 0, tab, LF, CR and space; delimiters are tab, space, '"',
// '/', '<', '=' and '>' (LF and CR are not delimiters, so they stay inside names).
//
// Everything read is a view into the input, which must outlive the views. The token reader is
// inline: it runs once or more for every byte of a document.

#include <array>
#include <cstdint>
#include <string_view>

class cXmlTokenizer {
 public:
  explicit cXmlTokenizer(std::string_view input) : mNext(input.data()), mEnd(input.data() + input.size()) {}

  // Reads the next token: one delimiter, or a run of other bytes. False once the input has
  // ended, so the token whose reading reached the end is never used.
  bool NextToken() {
    // The state is worked on in locals: stores to members would otherwise be reloaded after
    // every byte read, since a char read may alias them.
    const char* next = mNext;
    const char* const end = mEnd;
    char lookAhead = mLookAhead;
    if (IsSpace(lookAhead) && next < end) {
      do {
        lookAhead = *next++;
      } while (IsSpace(lookAhead) && next < end);
      mLookAheadInInput = true;
    }
    if (!mLookAheadInInput) {
      // Only at the end of the input, so the token is never used.
      mToken = {};
      return false;
    }
    const char* start = next - 1;
    if (IsDelimiter(lookAhead)) {
      mToken = std::string_view(start, 1);
      if (next < end) lookAhead = *next++;
    } else {
      const char* stop = next;
      while (stop < end && !IsDelimiter(*stop)) ++stop;
      mToken = std::string_view(start, static_cast<size_t>(stop - start));
      if (stop < end) {
        lookAhead = *stop;
        next = stop + 1;
      } else if (next < end) {
        lookAhead = end[-1];
        next = end;
      }
    }
    mNext = next;
    mLookAhead = lookAhead;
    return next < end;
  }
  std::string_view Token() const { return mToken; }
  // The bytes between the next two double quotes; the closing quote is consumed.
  std::string_view ReadQuotedValue();
  // The common case of an attribute after its name, read in one scan: when '=' is the look-ahead
  // and '"' follows at once, reads on as NextToken and ReadQuotedValue would and returns true,
  // with the value and whether it holds a '&'. Otherwise nothing is read.
  bool ReadAssignedValue(std::string_view& value, bool& hasAmpersand) {
    const char* const end = mEnd;
    const char* const quote = mNext;
    if (mLookAhead != '=' || !mLookAheadInInput || end - quote < 2 || *quote != '"') return false;
    const char* const start = quote + 1;
    const char* stop = start;
    bool ampersand = false;
    while (stop < end && *stop != '"') {
      ampersand |= *stop == '&';
      ++stop;
    }
    value = std::string_view(start, static_cast<size_t>(stop - start));
    hasAmpersand = ampersand;
    mNext = stop < end ? stop + 1 : end;
    // The closing quote must not start the next token.
    mLookAhead = 0;
    mLookAheadInInput = false;
    return true;
  }
  // The bytes up to the next '<', without bytes 0 to 32 at either end.
  std::string_view ReadElementText();
  // Reads on from the look-ahead until two consecutive '-' have been seen.
  void SkipToDoubleDash();

 private:
  static constexpr uint8_t kSpace = 1;
  static constexpr uint8_t kDelimiter = 2;
  static constexpr std::array<uint8_t, 256> MakeClasses();
  static const std::array<uint8_t, 256> kClasses;

  static bool IsSpace(char c) { return kClasses[static_cast<unsigned char>(c)] & kSpace; }
  static bool IsDelimiter(char c) { return kClasses[static_cast<unsigned char>(c)] & kDelimiter; }

  void ReadChar() {
    if (AtEnd()) return;
    mLookAhead = *mNext++;
    mLookAheadInInput = true;
  }
  bool AtEnd() const { return mNext >= mEnd; }
  void SkipSpace() {
    while (IsSpace(mLookAhead) && !AtEnd()) ReadChar();
  }
  // Makes the byte at the pointer the look-ahead; at the end, the last byte stays it.
  void MoveTo(const char* at) {
    if (at < mEnd) {
      mNext = at;
      ReadChar();
    } else if (!AtEnd()) {
      mNext = mEnd - 1;
      ReadChar();
    }
  }
  // The next byte of the input equal to c, or the end.
  const char* Find(char c) const;

  const char* mNext;
  const char* mEnd;
  char mLookAhead = 0;
  // False at the start and after a quoted value, when the look-ahead is a made-up 0; otherwise
  // the look-ahead is the byte before mNext.
  bool mLookAheadInInput = false;
  std::string_view mToken;
};
