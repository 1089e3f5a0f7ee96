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
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "source/core/ByteWords.h"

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
    const char* const quote = mNext;
    if (mLookAhead != '=' || !mLookAheadInInput || mEnd - quote < 2 || *quote != '"') return false;
    ReadValueFrom(quote + 1, value, hasAmpersand);
    return true;
  }

  // Fast readers for the tokens of plain markup. Each reads the next token only when it is of its
  // kind and NextToken would return true for it, and then reads exactly as NextToken would;
  // otherwise it reads nothing and returns false, leaving the token to NextToken.
  //
  // A token that is one delimiter, which must be one of the delimiter bytes.
  bool ReadDelimiter(char delimiter) {
    const char* const start = TokenStart();
    // NextToken returns true only when the byte after the token is not the input's last.
    if (start == nullptr || *start != delimiter || mEnd - start <= 2) return false;
    mToken = std::string_view(start, 1);
    SetLookAhead(start + 1);
    return true;
  }
  // A token that is a run of bytes other than delimiters.
  bool ReadName(std::string_view& name) {
    const char* const start = TokenStart();
    if (start == nullptr || IsDelimiter(*start)) return false;
    const char* const stop = NameEnd(start, mEnd);
    if (mEnd - stop <= 1) return false;
    name = mToken = Span(start, stop);
    SetLookAhead(stop);
    return true;
  }
  // '<' and the name after it, as ReadDelimiter('<') and ReadName would read them.
  bool ReadOpeningName(std::string_view& name) {
    const char* const open = TokenStart();
    if (open == nullptr || *open != '<' || mEnd - open <= 2) return false;
    const char* const start = SkipSpaces(open + 1, mEnd);
    if (mEnd - start <= 1 || IsDelimiter(*start)) return false;
    const char* const stop = NameEnd(start, mEnd);
    if (mEnd - stop <= 1) return false;
    name = mToken = Span(start, stop);
    SetLookAhead(stop);
    return true;
  }
  // "/>", as ReadDelimiter('/') and ReadDelimiter('>') would read it.
  bool ReadEmptyTagEnd() {
    const char* const slash = TokenStart();
    if (slash == nullptr || *slash != '/' || slash[1] != '>' || mEnd - slash <= 3) return false;
    mToken = Span(slash + 1, slash + 2);
    SetLookAhead(slash + 2);
    return true;
  }
  // Attributes written name="value", one after another: reads each as NextToken and
  // ReadAssignedValue would, handing add(name, value, hasAmpersand) each, and stops at the first
  // token of another form, which is left unread. The place in the input stays in locals from one
  // attribute to the next, as this loop reads nearly every attribute of a document; add must
  // leave the tokenizer alone, and may change only the bytes of the value it is handed.
  template <typename Add>
  void ReadAttributes(Add&& add) {
    const char* const end = mEnd;
    const char* afterValue = nullptr;
    std::string_view name;
    for (const char* at = mLookAheadInInput ? mNext - 1 : mNext;; at = afterValue) {
      const char* const start = SkipSpaces(at, end);
      // NextToken never returns a token at the input's last byte.
      if (end - start <= 1 || IsDelimiter(*start)) break;
      const char* const equals = NameEnd(start, end);
      if (end - equals < 3 || equals[0] != '=' || equals[1] != '"') break;
      const char* const valueStart = equals + 2;
      bool hasAmpersand = false;
      const char* const stop = FindValueEnd(valueStart, end, hasAmpersand);
      name = Span(start, equals);
      add(name, Span(valueStart, stop), hasAmpersand);
      afterValue = stop < end ? stop + 1 : end;
    }
    if (afterValue) {
      mToken = name;
      AfterValue(afterValue);
    }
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

  static std::string_view Span(const char* start, const char* stop) {
    return std::string_view(start, static_cast<size_t>(stop - start));
  }
  // The first byte from at on that is no space, or the input's last byte.
  static const char* SkipSpaces(const char* at, const char* end) {
    while (end - at > 1 && IsSpace(*at)) ++at;
    return at;
  }
  // Where the next token starts: the first byte that is no space from the look-ahead on, or from
  // mNext when the look-ahead is a made-up one. Null when that is the input's last byte or past it,
  // as then the token is never used.
  const char* TokenStart() const {
    const char* const at = SkipSpaces(mLookAheadInInput ? mNext - 1 : mNext, mEnd);
    return mEnd - at > 1 ? at : nullptr;
  }
  // The first delimiter after the start of a name, or the end.
  static const char* NameEnd(const char* start, const char* end) {
    const char* stop = start + 1;
    while (stop < end && !IsDelimiter(*stop)) ++stop;
    return stop;
  }
  // Makes the byte at the pointer, which lies in the input, the look-ahead.
  void SetLookAhead(const char* at) {
    mLookAhead = *at;
    mNext = at + 1;
    mLookAheadInInput = true;
  }
  // Reads a quoted value from its first byte through its closing quote, or to the end.
  void ReadValueFrom(const char* start, std::string_view& value, bool& hasAmpersand) {
    const char* const stop = FindValueEnd(start, mEnd, hasAmpersand);
    value = Span(start, stop);
    AfterValue(stop < mEnd ? stop + 1 : mEnd);
  }
  void AfterValue(const char* next) {
    mNext = next;
    // The closing quote must not start the next token.
    mLookAhead = 0;
    mLookAheadInInput = false;
  }
  // The first '"' from at on, or the end, and whether a '&' comes before it. Values are short
  // and read once per parse: eight bytes are tested at a time while eight are left.
  static const char* FindValueEnd(const char* at, const char* end, bool& hasAmpersand) {
    uint64_t ampersands = 0;
    for (; end - at >= static_cast<ptrdiff_t>(kByteWordSize); at += kByteWordSize) {
      const uint64_t word = LoadByteWord(at);
      const uint64_t quotes = EqualByteFlags(word, '"');
      if (quotes) {
        // Flags below the lowest quote flag are exact; so is the lowest '&' flag.
        const uint64_t beforeQuote = (quotes & (0 - quotes)) - 1;
        hasAmpersand = (ampersands | (EqualByteFlags(word, '&') & beforeQuote)) != 0;
        return at + FirstFlaggedByte(quotes);
      }
      ampersands |= EqualByteFlags(word, '&');
    }
    bool ampersand = ampersands != 0;
    while (at < end && *at != '"') ampersand |= *at++ == '&';
    hasAmpersand = ampersand;
    return at;
  }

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
