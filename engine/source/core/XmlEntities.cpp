#include "source/core/XmlEntities.h"

#include <array>
#include <cstring>
#include <utility>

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
  cEntityChain(const std::array<cEntityRule, kRuleCount>& rules, std::string& out) : mRules(rules), mOut(out) {}

  void Decode(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
      if (Idle()) {
        const auto* ampersand = static_cast<const char*>(std::memchr(at, '&', static_cast<size_t>(end - at)));
        const char* runEnd = ampersand ? ampersand : end;
        mOut.append(at, runEnd);
        at = runEnd;
        if (at == end) break;
      }
      Put(0, *at++);
    }
    for (size_t rule = 0; rule < kRuleCount; ++rule) {
      PutAll(rule + 1, mRules[rule].entity.substr(0, std::exchange(mMatched[rule], 0)));
    }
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
      mOut += c;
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
  std::string& mOut;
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

constexpr std::array<uint8_t, 256> MakeEscapedSizes() {
  std::array<uint8_t, 256> sizes{};
  for (size_t c = 0; c < sizes.size(); ++c) sizes[c] = 1;
  for (unsigned char c : {'&', '\n', '\r', '"'}) sizes[c] = static_cast<uint8_t>(kEscapes[c].size());
  return sizes;
}

constexpr std::array<uint8_t, 256> kEscapedSizes = MakeEscapedSizes();

bool NeedsEscape(char c) { return kEscapedSizes[static_cast<unsigned char>(c)] != 1; }

}  // namespace

void AppendDecodedXmlText(std::string_view text, std::string& out) {
  if (text.find('&') == std::string_view::npos) {
    out.append(text);
  } else {
    cEntityChain(kTextRules, out).Decode(text);
  }
}

void AppendDecodedXmlAttribute(std::string_view value, std::string& out) {
  if (value.find('&') == std::string_view::npos) {
    out.append(value);
  } else {
    cEntityChain(kAttributeRules, out).Decode(value);
  }
}

size_t EscapedXmlSize(std::string_view text) {
  size_t size = 0;
  for (char c : text) size += kEscapedSizes[static_cast<unsigned char>(c)];
  return size;
}

char* WriteEscapedXml(std::string_view text, char* out) {
  for (char c : text) {
    if (!NeedsEscape(c)) {
      *out++ = c;
      continue;
    }
    const std::string_view escape = kEscapes[static_cast<unsigned char>(c)];
    std::memcpy(out, escape.data(), escape.size());
    out += escape.size();
  }
  return out;
}
