#pragma once
// The scene tree of one scene resource as eight flat arrays, in the order and layout of the
// binary form (SceneFileFormat.h), and cSceneFileNode, the handle through which objects read one
// node of it. Loaded data has passed CheckSceneFile, so every range and index of its nodes lies
// inside its array; string indices are the exception and are guarded where they are read.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "source/impl/SceneFileFormat.h"

class cSceneFileNode;

struct cSceneFileData {
  std::vector<char> characters;
  std::vector<uint32_t> stringOffsets;
  std::vector<SceneFileNode> nodes;
  std::vector<D3DXMATRIX> matrices;
  std::vector<cColor> colors;
  std::vector<SceneFileAnimationPair> animationPairs;
  std::vector<SceneFileAttributePair> attributePairs;
  std::vector<SceneFileMotion> motions;

  // String i up to its zero byte; empty for kSceneNoString, an index outside the table or an
  // offset outside the characters.
  std::string_view String(int32_t index) const;
  // Node 0, which describes the object the scene is applied to; empty when there are no nodes.
  cSceneFileNode Root() const;
};

// One node of loaded scene data: the record with the data that holds it (the record's own link
// field cannot hold a pointer). Valid while the data lives.
class cSceneFileNode {
 public:
  cSceneFileNode() = default;
  cSceneFileNode(const cSceneFileData* scene, int32_t index) : mScene(scene), mIndex(index) {}

  explicit operator bool() const { return mScene != nullptr; }
  int32_t Index() const { return mIndex; }
  const SceneFileNode& Record() const { return mScene->nodes[mIndex]; }
  const cSceneFileData& Scene() const { return *mScene; }

  std::string_view Name() const { return mScene->String(Record().name); }
  std::string_view Kind() const { return mScene->String(Record().kind); }
  std::string_view Model() const { return mScene->String(Record().model); }
  std::string_view Track() const { return mScene->String(Record().track); }
  const D3DXMATRIX& Matrix() const { return mScene->matrices[Record().matrix]; }
  const cColor& Color() const { return mScene->colors[Record().color]; }
  bool IsVisible() const { return Record().visible != 0; }
  bool IsEnabled() const { return Record().enabled != 0; }

  int32_t ChildCount() const { return Record().children.end - Record().children.first; }
  cSceneFileNode Child(int32_t i) const { return {mScene, Record().children.first + i}; }
  std::span<const SceneFileAnimationPair> AnimationPairs() const { return Slice(mScene->animationPairs, Record().animationPairs); }
  std::span<const SceneFileAttributePair> AttributePairs() const { return Slice(mScene->attributePairs, Record().attributePairs); }
  std::span<const SceneFileMotion> Motions() const { return Slice(mScene->motions, Record().motions); }

 private:
  template <class Element>
  static std::span<const Element> Slice(const std::vector<Element>& array, SceneFileRange range) {
    return std::span<const Element>(array).subspan(range.first, range.end - range.first);
  }

  const cSceneFileData* mScene = nullptr;
  int32_t mIndex = 0;
};
