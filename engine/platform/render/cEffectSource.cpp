/*
 * Parses the effect container in two stages run by cReader. Expand splices every @include in
 * place, recursively, into one flat list of cLine records, each remembering its file and line
 * number. ReadLines then walks that list once: it opens blocks and techniques, appends code to the
 * open block and queues passes by name. ResolvePasses runs last, so a pass may name blocks defined
 * further down. The first failing step writes one message and stops the chain, and Parse then
 * empties the results so a failed parse leaves no blocks or techniques behind.
 */
#include "platform/render/cEffectSource.h"

#include <deque>
#include <optional>

#include "platform/render/cEffectInclude.h"

namespace {

// Newline is not a blank here, because the text is split into lines before any trimming.
constexpr std::string_view kBlanks = " \t\r\v\f";

// An empty or all-blank input gives an empty view; otherwise the view runs from the first to the
// last non-blank character, so " a b " gives "a b".
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The words of a directive line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  // Each round trims the rest, takes the characters up to the next blank and drops them; "@pass
  // vs   fs" gives "@pass", "vs", "fs", and a line of blanks gives no words.
  while (!(line = Trim(line)).empty()) {
    const size_t end = std::min(line.find_first_of(kBlanks), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

// Accepts ASCII letters, digits and underscores, with no digit first: "pass_2" passes, while
// "2pass" and an empty name fail.
bool IsIdentifier(std::string_view name) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (name.empty() || !letter(name[0])) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The name of an include line: the rest of the line, without quotes around it.
std::string_view IncludeName(std::string_view rest) {
  rest = Trim(rest);
  // Only a matched pair of outer quotes is stripped, and the text between them is trimmed again,
  // so "  common.fxo " in quotes gives "common.fxo"; an unquoted name is kept whole, inner blanks
  // included.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = Trim(rest.substr(1, rest.size() - 2));
  return rest;
}

}  // namespace

// One line of the text with includes put in place, and where it came from.
struct cEffectSource::cLine {
  // Views into the caller's text or into an included text held by the reader, so it is valid only
  // while both live.
  std::string_view text;
  // Points at a name in cReader::mFiles, so all lines of one file share a pointer and AddCode can
  // compare files by address.
  const std::string* file;
  // Counts from 1 within its own file, not within the expanded text.
  uint32_t number;
};

// A pass as written, its block names kept until ResolvePasses can look them up; line points into
// mLines for messages.
struct cEffectSource::cPendingPass {
  std::string vertex, fragment;
  const cLine* line;
};

// Puts the includes in place, then reads the lines in one pass; the first fault ends both.
class cEffectSource::cReader {
 public:
  cReader(cEffectSource& source, cEffectInclude* include, std::string& messages)
      : mSource(source), mInclude(include), mMessages(messages) {}

  // The && chain runs each step only if the one before succeeded; the main text is expanded at
  // depth 0 under the name "effect".
  bool Read(std::string_view text) {
    return Expand(text, File("effect"), 0) && ReadLines() && ResolvePasses();
  }

 private:
  // Deque elements stay in place while more are added, so the returned pointer stays valid for the
  // reader's life.
  const std::string* File(std::string name) { return &mFiles.emplace_back(std::move(name)); }

  bool Fail(const std::string& file, uint32_t line, const std::string& what) {
    // Assigns rather than appends, so messages holds only the fault that stopped the read.
    mMessages = file + "(" + std::to_string(line) + "): " + what + "\n";
    return false;
  }
  bool Fail(const cLine& line, const std::string& what) { return Fail(*line.file, line.number, what); }

  bool Expand(std::string_view text, const std::string* file, uint32_t depth) {
    uint32_t number = 0;
    while (!text.empty()) {
      // Splits on '\n' and drops one trailing '\r', so both line-ending styles give the same
      // lines; a last line without a newline is still read, and a trailing newline adds no empty
      // line.
      const size_t end = std::min(text.find('\n'), text.size());
      std::string_view line = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      if (line.ends_with('\r')) line.remove_suffix(1);
      ++number;
      const std::string_view trimmed = Trim(line);
      // Only lines whose first non-blank is '@' are split into words; all other lines, GLSL
      // included, go to mLines untouched.
      const std::vector<std::string_view> words = trimmed.starts_with('@') ? Words(trimmed) : std::vector<std::string_view>{};
      if (words.empty() || words[0] != "@include") {
        mLines.push_back({line, file, number});
        continue;
      }
      // The name comes from the trimmed line after "@include", not from the split words, so a
      // quoted name may contain blanks. Includes are spliced before any block is read, so they may
      // stand inside blocks as well as between them.
      if (!Include(IncludeName(trimmed.substr(words[0].size())), *file, number, depth)) return false;
    }
    return true;
  }

  bool Include(std::string_view name, const std::string& file, uint32_t number, uint32_t depth) {
    if (name.empty()) return Fail(file, number, "@include names no file");
    // The main text is depth 0, so a chain of 8 nested includes is accepted and a 9th fails.
    if (depth + 1 > kMaxIncludeDepth) return Fail(file, number, "includes nest deeper than 8");
    // The string sits in the deque before Open fills it, so the views Expand makes keep pointing
    // at it.
    std::string& text = mTexts.emplace_back();
    if (mInclude == nullptr || !mInclude->Open(name, text)) {
      return Fail(file, number, "cannot include '" + std::string(name) + "'");
    }
    // Only included text counts against kMaxExpandedSize; the main text does not.
    mExpandedSize += text.size();
    if (mExpandedSize > kMaxExpandedSize) return Fail(file, number, "included text is too long");
    return Expand(text, File(std::string(name)), depth + 1);
  }

  bool ReadLines() {
    for (const cLine& line : mLines) {
      const std::string_view trimmed = Trim(line.text);
      if (trimmed.starts_with('@')) {
        if (!Directive(line, Words(trimmed))) return false;
      } else if (mBlock) {
        AddCode(line);
      } else if (!trimmed.empty() && !trimmed.starts_with("//")) {
        return Fail(line, "text outside a block");
      }
    }
    if (mBlock) return Fail(*mBlockLine, "block " + mSource.mBlocks[*mBlock].name + " has no @end");
    return true;
  }

  bool Directive(const cLine& line, const std::vector<std::string_view>& words) {
    const std::string_view word = words[0];
    // Inside a block only @end is a directive; any other '@' line is an error, not code.
    if (mBlock && word != "@end") return Fail(line, std::string(word) + " inside a block");
    if (word == "@end") {
      if (!mBlock) return Fail(line, "@end outside a block");
      mBlock.reset();
      return true;
    }
    if (word == "@vertex" || word == "@fragment") {
      return OpenBlock(line, words, word == "@vertex" ? eStage::Vertex : eStage::Fragment);
    }
    if (word == "@technique") return OpenTechnique(line, words);
    if (word == "@pass") return AddPass(line, words);
    return Fail(line, "unknown directive " + std::string(word));
  }

  bool OpenBlock(const cLine& line, const std::vector<std::string_view>& words, eStage stage) {
    if (words.size() != 2 || !IsIdentifier(words[1])) return Fail(line, std::string(words[0]) + " needs one name");
    // Names are unique per stage, so a vertex and a fragment block may share a name.
    if (FindBlock(words[1], stage)) return Fail(line, "block " + std::string(words[1]) + " is defined twice");
    mBlock = mSource.mBlocks.size();
    // Kept for the missing-@end message; pointers into mLines stay valid because nothing is added
    // to it after expansion.
    mBlockLine = &line;
    // Resetting mLastCode makes AddCode start every block with a #line.
    mLastCode = nullptr;
    mSource.mBlocks.push_back({stage, std::string(words[1]), {}});
    return true;
  }

  bool OpenTechnique(const cLine& line, const std::vector<std::string_view>& words) {
    if (words.size() != 2 || !IsIdentifier(words[1])) return Fail(line, "@technique needs one name");
    for (const cTechnique& technique : mSource.mTechniques) {
      if (technique.name == words[1]) return Fail(line, "technique " + technique.name + " is defined twice");
    }
    mSource.mTechniques.push_back({std::string(words[1]), {}});
    // mPending grows in step with mTechniques, so index t in ResolvePasses names the same
    // technique in both.
    mPending.emplace_back();
    return true;
  }

  bool AddPass(const cLine& line, const std::vector<std::string_view>& words) {
    if (mSource.mTechniques.empty()) return Fail(line, "@pass before any @technique");
    if (words.size() != 3) return Fail(line, "@pass needs a vertex and a fragment block");
    // Attaches to the technique opened last; the names are not looked up until ResolvePasses,
    // which lets passes refer forward.
    mPending.back().push_back({std::string(words[1]), std::string(words[2]), &line});
    return true;
  }

  // Appends a code line, first saying where it comes from when that is not the line after the
  // previous one.
  void AddCode(const cLine& line) {
    std::string& code = mSource.mBlocks[*mBlock].code;
    if (mLastCode == nullptr || mLastCode->file != line.file || mLastCode->number + 1 != line.number) {
      code += "#line " + std::to_string(line.number) + "\n";
    }
    code.append(line.text);
    code += '\n';
    mLastCode = &line;
  }

  std::optional<uint32_t> FindBlock(std::string_view name, eStage stage) const {
    for (size_t i = 0; i < mSource.mBlocks.size(); ++i) {
      const cBlock& block = mSource.mBlocks[i];
      if (block.stage == stage && block.name == name) return uint32_t(i);
    }
    return std::nullopt;
  }

  // Passes name blocks that may be defined after them.
  bool ResolvePasses() {
    if (mSource.mTechniques.empty()) return Fail("effect", uint32_t(mLines.size()), "the effect has no technique");
    for (size_t t = 0; t < mPending.size(); ++t) {
      for (const cPendingPass& pass : mPending[t]) {
        // Both lookups happen before either check, and a missing vertex block is reported first
        // when both are missing.
        const std::optional<uint32_t> vertex = FindBlock(pass.vertex, eStage::Vertex);
        const std::optional<uint32_t> fragment = FindBlock(pass.fragment, eStage::Fragment);
        if (!vertex) return Fail(*pass.line, "no vertex block " + pass.vertex);
        if (!fragment) return Fail(*pass.line, "no fragment block " + pass.fragment);
        mSource.mTechniques[t].passes.push_back({*vertex, *fragment});
      }
    }
    return true;
  }

  cEffectSource& mSource;
  cEffectInclude* mInclude;
  std::string& mMessages;
  // Deques keep the included texts and file names where the lines point at them.
  std::deque<std::string> mTexts;
  std::deque<std::string> mFiles;
  size_t mExpandedSize = 0;
  std::vector<cLine> mLines;
  std::optional<size_t> mBlock;
  const cLine* mBlockLine = nullptr;
  const cLine* mLastCode = nullptr;
  std::vector<std::vector<cPendingPass>> mPending;
};

bool cEffectSource::Parse(std::string_view text, cEffectInclude* include, std::string& messages) {
  mBlocks.clear();
  mTechniques.clear();
  messages.clear();
  cReader reader(*this, include, messages);
  if (reader.Read(text)) return true;
  mBlocks.clear();
  mTechniques.clear();
  return false;
}
