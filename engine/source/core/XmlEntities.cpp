#include "source/core/XmlEntities.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "source/core/ByteWords.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Decoding

struct cEntityRule {
  std::string_view entity;
  std::string_view replacement;
};

constexpr std::array<cEntityRule, 2> kTextRules = {{{"&amp;", "&"}, {"&quot;", "\""}}};
constexpr std::array<cEntityRule, 4> kAttributeRules = {
    {{"&amp;", "&"}, {"&quot;", "\""}, {"&#xA;", ""}, {"&#xD;", "\n"}}};

// Applies rules as if each replaced all its entities, left to right and without reading its own
// replacements again, in the whole output of the rule before. The text is read once: each rule
// holds the part of its entity matched so far and passes everything else on to the next. Every
// entity has its only '&' in front, so a broken match can restart only at the byte that broke
// it, and text without '&' passes every rule untouched.
template <size_t kRuleCount>
class cEntityChain {
 public:
  cEntityChain(const std::array<cEntityRule, kRuleCount>& rules, char* out) : mRules(rules), mOut(out) {}

  // Returns the end of the output.
  char* Decode(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
      if (Idle()) {
        const auto* ampersand = static_cast<const char*>(std::memchr(at, '&', static_cast<size_t>(end - at)));
        const char* runEnd = ampersand ? ampersand : end;
        std::memmove(mOut, at, static_cast<size_t>(runEnd - at));
        mOut += runEnd - at;
        at = runEnd;
        if (at == end) break;
      }
      Put(0, *at++);
    }
    for (size_t rule = 0; rule < kRuleCount; ++rule) {
      PutAll(rule + 1, mRules[rule].entity.substr(0, std::exchange(mMatched[rule], 0)));
    }
    return mOut;
  }

 private:
  bool Idle() const {
    for (size_t matched : mMatched) {
      if (matched) return false;
    }
    return true;
  }

  void Put(size_t rule, char c) {
    if (rule == kRuleCount) {
      *mOut++ = c;
      return;
    }
    const std::string_view entity = mRules[rule].entity;
    size_t& matched = mMatched[rule];
    if (c == entity[matched]) {
      if (++matched == entity.size()) {
        matched = 0;
        PutAll(rule + 1, mRules[rule].replacement);
      }
      return;
    }
    PutAll(rule + 1, entity.substr(0, std::exchange(matched, 0)));
    if (c == entity[0]) {
      matched = 1;
    } else {
      Put(rule + 1, c);
    }
  }

  void PutAll(size_t rule, std::string_view text) {
    for (char c : text) Put(rule, c);
  }

  const std::array<cEntityRule, kRuleCount>& mRules;
  char* mOut;
  std::array<size_t, kRuleCount> mMatched{};
};

// ---------------------------------------------------------------------------------------------
// Escaping

constexpr std::array<std::string_view, 256> MakeEscapes() {
  std::array<std::string_view, 256> escapes{};
  escapes['&'] = "&amp;";
  escapes['\n'] = "&#xD;&#xA;";
  escapes['\r'] = "";
  escapes['"'] = "&quot;";
  return escapes;
}

constexpr std::array<std::string_view, 256> kEscapes = MakeEscapes();

// Written so that the compiler can test many bytes at once.
bool NeedsEscape(char c) { return (c == '&') | (c == '\n') | (c == '\r') | (c == '"'); }

// Values are mostly short and plain: they are tested eight bytes at a time, and only the words
// that hold a byte to escape are looked at byte by byte.
constexpr size_t kWordSize = kByteWordSize;

bool WordNeedsEscape(const char* at) {
  const uint64_t word = LoadByteWord(at);
  return (EqualByteFlags(word, '&') | EqualByteFlags(word, '\n') | EqualByteFlags(word, '\r') |
          EqualByteFlags(word, '"')) != 0;
}

// How many bytes the escapes add to the bytes, or take away for dropped ones.
ptrdiff_t EscapeGrowth(const char* at, size_t count) {
  ptrdiff_t growth = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = at[i];
    growth += (c == '&') * 4 + (c == '\n') * 9 + (c == '"') * 5 - (c == '\r');
  }
  return growth;
}

bool AnyNeedsEscape(std::string_view text) {
  size_t at = 0;
  for (; at + kWordSize <= text.size(); at += kWordSize) {
    if (WordNeedsEscape(text.data() + at)) return true;
  }
  for (; at < text.size(); ++at) {
    if (NeedsEscape(text[at])) return true;
  }
  return false;
}

}  // namespace

size_t DecodeXmlText(std::string_view text, char* out) {
  if (text.find('&') == std::string_view::npos) {
    if (out != text.data() && !text.empty()) std::memmove(out, text.data(), text.size());
    return text.size();
  }
  return static_cast<size_t>(cEntityChain(kTextRules, out).Decode(text) - out);
}

size_t DecodeXmlAttribute(std::string_view value, char* out) {
  if (value.find('&') == std::string_view::npos) {
    if (out != value.data() && !value.empty()) std::memmove(out, value.data(), value.size());
    return value.size();
  }
  return static_cast<size_t>(cEntityChain(kAttributeRules, out).Decode(value) - out);
}

void AppendDecodedXmlText(std::string_view text, std::string& out) {
  const size_t start = out.size();
  out.resize(start + text.size());
  out.resize(start + DecodeXmlText(text, out.data() + start));
}

void AppendDecodedXmlAttribute(std::string_view value, std::string& out) {
  const size_t start = out.size();
  out.resize(start + value.size());
  out.resize(start + DecodeXmlAttribute(value, out.data() + start));
}

size_t EscapedXmlSize(std::string_view text) {
  ptrdiff_t growth = 0;
  size_t at = 0;
  for (; at + kWordSize <= text.size(); at += kWordSize) {
    if (WordNeedsEscape(text.data() + at)) growth += EscapeGrowth(text.data() + at, kWordSize);
  }
  growth += EscapeGrowth(text.data() + at, text.size() - at);
  return static_cast<size_t>(static_cast<ptrdiff_t>(text.size()) + growth);
}

char* WriteEscapedXml(std::string_view text, char* out) {
  if (!AnyNeedsEscape(text)) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  for (char c : text) {
    const std::string_view escape = kEscapes[static_cast<unsigned char>(c)];
    // Bytes kept as they are have no entry; a dropped one has an empty entry.
    if (escape.data() == nullptr) {
      *out++ = c;
      continue;
    }
    std::memcpy(out, escape.data(), escape.size());
    out += escape.size();
  }
  return out;
}
