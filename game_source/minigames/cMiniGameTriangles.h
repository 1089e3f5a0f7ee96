#pragma once
// "triangles": sixteen triangular tiles form one large triangle, each with a coloured light at
// each edge, and twelve fixed lights stand along the outer border. A click turns a tile a third
// of a turn, which moves each of its colours one edge on. A light shines while the colour across
// its edge is the same; every edge matching wins.
//
// The edges are a fixed table of 28 nodes, one per tile and one per border light, each naming
// the three nodes across its edges. A tile's lights are put in edge order by where they stand
// at home. A tile or border light the scene lacks, or a tile with fewer than three lights, is
// logged and left out: edges towards it never match, so the puzzle can then only be skipped.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameTriangles : public cMiniGameForm {
 public:
  static constexpr int32_t kTiles = 16;
  static constexpr size_t kNodes = 28;
  // A turning tile draws above the others, its lights above it.
  static constexpr int kTurningSort = 100;
  static constexpr int kTurningLightSort = 101;
  // Colour codes from a light's name.
  enum eColour : int32_t { kRed = 0, kWhite = 1, kGreen = 2, kYellow = 3 };

  explicit cMiniGameTriangles(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // "red" -> red; else "green" -> green; else "white" -> white; otherwise yellow.
  static int32_t ColourOf(const std::string& name);
  // The state a tile starts in for a draw of the generator: 2 for two draws in five, 1 for two,
  // 0 for one.
  static int32_t StartState(int draw);

  const std::vector<cGameObject*>& GetTiles() const { return mTiles; }
  // Thirds the tile is turned from its home pose: 0, 1 or 2.
  int32_t GetState(size_t tile) const { return mStates[tile]; }
  cGameObject* GetTurning() const { return mTurning; }
  // The lights of the tile's node in edge order; empty for a tile left out.
  std::vector<cGameObject*> GetTileLights(size_t tile) const;

 private:
  struct cNode {
    cGameObject* tile = nullptr;  // null for a border light
    int32_t tileIndex = -1;
    std::array<cGameObject*, 3> lights{};
    std::array<int32_t, 3> colours{};
    std::array<size_t, 3> neighbours{};
    bool valid = false;
  };

  void BuildNodes();
  void SetTileNode(size_t node, int32_t tile, const std::array<size_t, 3>& neighbours);
  void SetBorderNode(size_t node, const char* light, size_t tileNode);
  bool TakeTileLights(cNode& node);
  void DealStart();
  void CheckSolved();
  bool CheckNode(const cNode& node);
  // The colour node shows across its edge towards the other node.
  int32_t ShownTowards(const cNode& node, size_t other) const;
  int32_t StateOf(const cNode& node) const { return node.tileIndex >= 0 ? mStates[size_t(node.tileIndex)] : 0; }
  void TurnTileUnderPointer();
  void EndTurn();

  std::vector<cGameObject*> mTiles;
  std::vector<int32_t> mStates;
  std::vector<D3DXMATRIX> mHomes;
  std::array<cNode, kNodes> mNodes;
  cGameObject* mTurning = nullptr;
  bool mTurnPending = false;
};
