#pragma once
// The effect container: a text file of GLSL blocks and the techniques that pair them.
//
//   @include shaders\common.fxo        the named file's text, in place (anywhere, nested up to 8)
//   @vertex NAME                       a vertex program, GLSL lines up to "@end"
//   @fragment NAME                     a fragment program, GLSL lines up to "@end"
//   @end
//   @technique NAME                    a technique; the "@pass" lines after it are its passes
//   @pass VERTEXNAME FRAGMENTNAME
//
// Outside blocks only blank lines and "//" comments may stand besides the directives. Reading
// the container touches no GL, so it runs on any thread; the blocks are compiled later.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cEffectInclude;

class cEffectSource {
 public:
  enum class eStage { Vertex, Fragment };

  struct cBlock {
    eStage stage;
    std::string name;
    // The block's lines, with "#line" directives that keep compiler messages on the lines of
    // the file (and of included files) they came from.
    std::string code;
  };
  struct cPass {
    uint32_t vertex, fragment;  // indices into Blocks()
  };
  struct cTechnique {
    std::string name;
    std::vector<cPass> passes;
  };

  static constexpr uint32_t kMaxIncludeDepth = 8;
  // Text reached through includes may not grow past this.
  static constexpr size_t kMaxExpandedSize = size_t(4) << 20;

  // Reads the container, including files through the handler (without one every include fails).
  // False with the first fault in messages, as "file(line): what"; the main text is "effect".
  bool Parse(std::string_view text, cEffectInclude* include, std::string& messages);

  const std::vector<cBlock>& Blocks() const { return mBlocks; }
  const std::vector<cTechnique>& Techniques() const { return mTechniques; }

 private:
  struct cLine;
  struct cPendingPass;
  class cReader;

  std::vector<cBlock> mBlocks;
  std::vector<cTechnique> mTechniques;
};
