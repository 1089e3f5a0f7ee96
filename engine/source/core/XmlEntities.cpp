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

// The usual case, decoded entity by entity in one scan: while every '&' starts an entity of the
// rules, each replacement stands as the chain would make it, but for the '&' that "&amp;" gives
// (the first rule's): a later rule may read it as the start of its own entity when one of
// unsafeAfterAmpersand follows. The scan stops at the '&' of the first entity it cannot take; the
// chain's rules hold no part of an entity there, so the chain decodes on from that '&' alone.
struct cDirectDecode {
  const char* stop;
  char* out;
};

template <size_t kRuleCount>
cDirectDecode DecodeDirectly(const std::array<cEntityRule, kRuleCount>& rules,
                             std::string_view unsafeAfterAmpersand, std::string_view text, char* out) {
  const char* at = text.data();
  const char* const end = at + text.size();
  for (;;) {
    // The runs between entities are short: copied byte by byte rather than by library calls.
    while (at < end && *at != '&') *out++ = *at++;
    if (at == end) return {at, out};
    const std::string_view rest(at, static_cast<size_t>(end - at));
    const cEntityRule* rule = nullptr;
    for (const cEntityRule& candidate : rules) {
      if (rest.starts_with(candidate.entity)) rule = &candidate;
    }
    if (rule == nullptr) return {at, out};
    const char* const after = at + rule->entity.size();
    if (rule == &rules[0] && after < end && unsafeAfterAmpersand.find(*after) != std::string_view::npos)
      return {at, out};
    // Never longer than its entity, so the output stays behind the input.
    std::memcpy(out, rule->replacement.data(), rule->replacement.size());
    out += rule->replacement.size();
    at = after;
  }
}

// The text up to its first '&' stays as it is, which in place needs no copy.
template <size_t kRuleCount>
size_t Decode(const std::array<cEntityRule, kRuleCount>& rules, std::string_view unsafeAfterAmpersand,
              std::string_view text, char* out) {
  const size_t found = text.find('&');
  const size_t plain = found == std::string_view::npos ? text.size() : found;
  if (out != text.data() && plain > 0) std::memmove(out, text.data(), plain);
  if (plain == text.size()) return plain;
  const cDirectDecode direct = DecodeDirectly(rules, unsafeAfterAmpersand, text.substr(plain), out + plain);
  const std::string_view rest = text.substr(static_cast<size_t>(direct.stop - text.data()));
  const char* const end = rest.empty() ? direct.out : cEntityChain(rules, direct.out).Decode(rest);
  return static_cast<size_t>(end - out);
}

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

size_t DecodeXmlText(std::string_view text, char* out) { return Decode(kTextRules, "q", text, out); }

size_t DecodeXmlAttribute(std::string_view value, char* out) {
  // After "&amp;", a 'q' may make "&quot;", a '#' "&#xA;" or "&#xD;", and a '&' an entity whose
  // removal ("&#xA;") leaves "#xD;" behind the first '&'.
  return Decode(kAttributeRules, "q#&", value, out);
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
