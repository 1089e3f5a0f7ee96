/*
 * Turns a scene's XML element into cSceneFileData in one pass. Build seeds node 0 for the
 * resource; ReadElement then appends an element's motions and animation speeds, reserves
 * consecutive node slots for its object children, and fills each slot through ReadObject and
 * ReadAttribute before recursing into it. AddString, AddMatrix and AddColor each keep a map from
 * content to index, so equal values share one table entry. Objects nested past kSceneMaxDepth are
 * dropped, with one log line per build.
 */
#include "source/impl/cSceneFileBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "source/core/StreamFunctions.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cXmlNode.h"
#include "source/impl/SceneFileChecks.h"

namespace {

constexpr const char* kSourceFile = "source\\impl\\cSceneFileBuilder";

// Only these two exact texts count as true; "TRUE" or "yes" read as false.
bool IsTrueText(std::string_view text) { return text == "1" || text == "true"; }

int32_t ShaderRequirement(std::string_view text) {
  if (text == "must_be") return kSceneNeedsShaders;
  if (text == "must_not_be") return kSceneNeedsNoShaders;
  // Any text not recognised, including an empty one, places no requirement on shaders.
  return kSceneAnyShaders;
}

// Twelve numbers, four rows of three; entries the text does not give are 0.
D3DXMATRIX LocalMatrix(const std::string& text) {
  D3DXMATRIX matrix;
  for (auto& row : matrix.m) {
    for (float& entry : row) entry = 0;
  }
  ReadMatrix12(text, matrix);
  return matrix;
}

// Alpha, red, green, blue; numbers missing at the end stay 1.
cColor ColorOfText(const std::string& text) {
  cColor color{1, 1, 1, 1};
  // Example: "1 0 0" gives alpha 1, red 0 and green 0, and blue keeps its 1.
  std::sscanf(text.c_str(), "%f %f %f %f", &color.a, &color.r, &color.g, &color.b);
  return color;
}

uint32_t SwapBytes(uint32_t value) {
  // Reverses the byte order, e.g. 0x11223344 becomes 0x44332211.
  return value >> 24 | (value >> 8 & 0xFF00u) | (value << 8 & 0xFF0000u) | value << 24;
}

}  // namespace

cSceneFileData cSceneFileBuilder::Build(const cXmlNode& element, const std::string& resourceName) {
  cSceneFileBuilder builder;
  SceneFileNode root;
  // This must be the first string added so that it becomes index 0, which ReadObject uses as the
  // default name; an empty resource name adds nothing and leaves "object" at index 0.
  root.name = builder.AddString(resourceName);
  root.kind = builder.AddString("object");
  root.matrix = builder.AddMatrix(D3DXMATRIX());
  // Colour 0 is the default that ReadObject relies on.
  root.color = builder.AddColor({1, 1, 1, 1});
  builder.mScene.nodes.push_back(root);
  builder.ReadElement(element, 0, 0);
  if (ByteSwapOnWrite) {
    // Only the string offsets are swapped; every other array is returned as built.
    for (uint32_t& offset : builder.mScene.stringOffsets) offset = SwapBytes(offset);
  }
  return std::move(builder.mScene);
}

int32_t cSceneFileBuilder::AddString(std::string_view text) {
  if (text.empty()) return kSceneNoString;
  // A new string takes the next index, the current count of offsets; a repeated string returns its
  // first index.
  const auto [entry, added] = mStrings.try_emplace(std::string(text), static_cast<int32_t>(mScene.stringOffsets.size()));
  if (added) {
    // Each string is stored zero-terminated. Example: adding "a" then "bc" gives offsets 0 and 2
    // over the characters a\0bc\0.
    mScene.stringOffsets.push_back(static_cast<uint32_t>(mScene.characters.size()));
    mScene.characters.insert(mScene.characters.end(), text.begin(), text.end());
    mScene.characters.push_back('\0');
  }
  return entry->second;
}

int32_t cSceneFileBuilder::AddMatrix(const D3DXMATRIX& matrix) {
  // Matrices are keyed by their raw bytes, so only bit-identical matrices share an index; 0.0 and
  // -0.0 differ.
  std::array<uint8_t, sizeof(D3DXMATRIX)> bytes;
  std::memcpy(bytes.data(), &matrix, sizeof matrix);
  const auto [entry, added] = mMatrices.try_emplace(bytes, static_cast<int32_t>(mScene.matrices.size()));
  if (added) mScene.matrices.push_back(matrix);
  return entry->second;
}

int32_t cSceneFileBuilder::AddColor(const cColor& color) {
  // Keying by the packed word lets colours whose floats differ slightly share an index, and the
  // colour stored first is kept.
  const uint32_t packed = PackColor(color.a, color.r, color.g, color.b);
  const auto [entry, added] = mColors.try_emplace(packed, static_cast<int32_t>(mScene.colors.size()));
  if (added) mScene.colors.push_back(color);
  return entry->second;
}

// Motions and animation speeds first, then room for every child object at once, so the children
// are consecutive; then each child is filled in and read in turn.
void cSceneFileBuilder::ReadElement(const cXmlNode& element, int32_t node, int depth) {
  const auto firstChild = static_cast<int32_t>(mScene.nodes.size());
  const auto firstAnimationPair = static_cast<int32_t>(mScene.animationPairs.size());
  const auto firstMotion = static_cast<int32_t>(mScene.motions.size());
  // At the depth limit no child is counted, so no slots are reserved and the function returns
  // before the second loop.
  const bool childrenFit = depth < kSceneMaxDepth;
  int32_t childCount = 0;
  for (const cXmlNode* child = element.FirstChild(); child != nullptr; child = child->Next()) {
    if (child->Name() == "add_motion") {
      AddMotion(*child);
    } else if (child->Name() == "animation") {
      AddAnimationPair(*child);
    } else if (childrenFit) {
      ++childCount;
    } else if (!mDepthLogged) {
      LogAt(cLog::kError, kSourceFile, 0, "Scene objects nested deeper than %d levels are left out", kSceneMaxDepth);
      mDepthLogged = true;
    }
  }
  // The reference is safe here because the first loop does not grow nodes; it is not used after
  // the resize below.
  SceneFileNode& record = mScene.nodes[node];
  // A half-open range: the first child's index, up to but not including the end.
  record.children = {firstChild, firstChild + childCount};
  record.animationPairs = {firstAnimationPair, static_cast<int32_t>(mScene.animationPairs.size())};
  record.motions = {firstMotion, static_cast<int32_t>(mScene.motions.size())};
  if (childCount == 0) return;
  // The slots are reserved before any recursion, so the grandchildren are appended after all of
  // these children.
  mScene.nodes.resize(mScene.nodes.size() + childCount);
  int32_t next = firstChild;
  for (const cXmlNode* child = element.FirstChild(); child != nullptr; child = child->Next()) {
    // The same names as in the first loop are skipped, so next runs through exactly the childCount
    // slots reserved.
    if (child->Name() == "add_motion" || child->Name() == "animation") continue;
    ReadObject(*child, next);
    // ReadObject fills the slot before the recursion, which writes the ranges into that same
    // record.
    ReadElement(*child, next, depth + 1);
    ++next;
  }
}

void cSceneFileBuilder::AddMotion(const cXmlNode& element) {
  SceneFileMotion motion;
  motion.name = AddString(GetXmlAttribute(element, "name", ""));
  // A missing or non-numeric attribute reads as 0.
  motion.first = static_cast<float>(std::atof(GetXmlAttribute(element, "first", "0").c_str()));
  motion.last = static_cast<float>(std::atof(GetXmlAttribute(element, "last", "0").c_str()));
  motion.length = static_cast<float>(std::atof(GetXmlAttribute(element, "length", "0").c_str()));
  motion.loop = IsTrueText(GetXmlAttribute(element, "loop", "")) ? 1 : 0;
  mScene.motions.push_back(motion);
}

void cSceneFileBuilder::AddAnimationPair(const cXmlNode& element) {
  SceneFileAnimationPair pair;
  pair.name = AddString(GetXmlAttribute(element, "name", ""));
  // A missing speed means 1.
  pair.speed = static_cast<float>(std::atof(GetXmlAttribute(element, "speed", "1.0").c_str()));
  mScene.animationPairs.push_back(pair);
}

// The node is named like the scene (string 0) until a `name` is read; white is colour 0.
void cSceneFileBuilder::ReadObject(const cXmlNode& element, int32_t node) {
  SceneFileNode record;
  record.name = 0;
  record.kind = AddString(element.Name());
  record.matrix = AddMatrix(D3DXMATRIX());
  record.color = 0;
  // The range starts at the current end; its end is set after the loop, so it covers only this
  // node's pairs.
  record.attributePairs.first = static_cast<int32_t>(mScene.attributePairs.size());
  mScene.nodes[node] = record;
  for (const cXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
       attribute = attribute->Next()) {
    ReadAttribute(attribute->Name(), std::string(attribute->Text()), node);
  }
  mScene.nodes[node].attributePairs.end = static_cast<int32_t>(mScene.attributePairs.size());
}

void cSceneFileBuilder::ReadAttribute(std::string_view name, const std::string& value, int32_t node) {
  // This reference stays valid because no branch below grows nodes.
  SceneFileNode& record = mScene.nodes[node];
  if (name == "name") {
    record.name = AddString(value);
  } else if (name == "model") {
    record.model = AddString(value);
  } else if (name == "motion") {
    // The motion name is stored in lower case.
    record.track = AddString(ToLower(value));
  } else if (name == "shader_req") {
    record.shaderRequirement = ShaderRequirement(value);
  } else if (name == "local") {
    record.matrix = AddMatrix(LocalMatrix(value));
  } else if (name == "color") {
    // A repeated known attribute overwrites the earlier value.
    record.color = AddColor(ColorOfText(value));
  } else if (name == "visible") {
    record.visible = IsTrueText(value) ? 1 : 0;
  } else if (name == "enable") {
    record.enabled = IsTrueText(value) ? 1 : 0;
  } else {
    // Unrecognised attributes are kept as name and value string indices; a repeated unknown name
    // is stored twice, and an empty value stores kSceneNoString.
    mScene.attributePairs.push_back({AddString(name), AddString(value)});
  }
}
