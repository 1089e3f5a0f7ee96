#pragma once
// Builds scene data from the XML form: the element of a resource list that defines a scene
// resource. The element is the root node; each child element is a motion (`add_motion`), a
// model-animation speed (`animation`) or a child object whose kind keyword is the element's name.
// All children of a node are laid out, consecutively, before any grandchild. Strings, matrices and
// colours are stored once each.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "source/impl/cSceneFileData.h"

class cXmlNode;

class cSceneFileBuilder {
 public:
  // The root node is named resourceName (string 0): kind "object", identity matrix (matrix 0),
  // white (colour 0), visible and enabled; the element's own attributes are not read. With
  // ByteSwapOnWrite set the string offsets are stored byte-swapped.
  static cSceneFileData Build(const cXmlNode& element, const std::string& resourceName);

 private:
  // The index of the text in the string table, adding it when new; -1 for the empty text.
  int32_t AddString(std::string_view text);
  // The index of a stored matrix of the same bytes, or of the matrix added.
  int32_t AddMatrix(const D3DXMATRIX& matrix);
  // The index of a stored colour that packs to the same ARGB word, or of the colour added.
  int32_t AddColor(const cColor& color);

  void ReadElement(const cXmlNode& element, int32_t node, int depth);
  void AddMotion(const cXmlNode& element);
  void AddAnimationPair(const cXmlNode& element);
  // The child object's defaults, then its attributes in document order.
  void ReadObject(const cXmlNode& element, int32_t node);
  void ReadAttribute(std::string_view name, const std::string& value, int32_t node);

  cSceneFileData mScene;
  std::unordered_map<std::string, int32_t> mStrings;
  std::map<std::array<uint8_t, sizeof(D3DXMATRIX)>, int32_t> mMatrices;
  std::unordered_map<uint32_t, int32_t> mColors;
  bool mDepthLogged = false;
};
