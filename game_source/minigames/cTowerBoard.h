#pragma once
// The tower's board without its scene: twelve positions P0..P11, each with the colour of the ball
// on it, the dummy that marks it, the ball, its neighbours up, down, left and right, and whether a
// ball may roll into it. P0, P11, P8 and P5 are the ring's slots; the ring step names the slot at
// the gate, which is the open one. A ball rolls into the first neighbour that exists, is empty and
// is open; a ring turn carries the gate's slot (ball, colour and open flag) on to the next slot.
// With all eight balls exactly one open position is empty.

#include <array>
#include <bitset>
#include <cstdint>

class cTowerBoard {
 public:
  enum eColour : int32_t { kEmpty = 0, kWhite = 1, kRed = 2, kGreen = 3, kYellow = 4 };
  enum eDirection : int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
  static constexpr int32_t kDirections = 4;
  static constexpr int32_t kPositions = 12;
  static constexpr int32_t kBalls = 8;
  static constexpr int32_t kNone = -1;
  // The slots in the ring's order: the gate's slot at step s is kRingSlots[s].
  static constexpr std::array<int32_t, 4> kRingSlots = {0, 11, 8, 5};
  // The positions inside the ring, in the order a layout lists their colours.
  static constexpr std::array<int32_t, 8> kInner = {1, 2, 3, 4, 6, 7, 9, 10};
  using cLayout = std::array<int32_t, kInner.size()>;

  struct cPosition {
    int32_t colour = kEmpty;
    int32_t dummy = 0;
    int32_t ball = kNone;
    std::array<int32_t, kDirections> links{};
    bool open = false;
  };
  // A ring turn: the slot that was at the gate and the slot its content went to.
  struct cTurn {
    int32_t from = 0;
    int32_t to = 0;
  };

  cTowerBoard() { Reset(); }

  // The start layout; a ball that is not present leaves its start position empty.
  void Reset(std::bitset<kBalls> present = std::bitset<kBalls>().set());
  // Balls are listed white 1, white 2, red 1, red 2, green 1, green 2, yellow 1, yellow 2.
  static int32_t ColourOfBall(int32_t ball) { return ball / 2 + 1; }
  // "up", "down", "left" or "right": the dummy's motion that rolls a ball that way.
  static const char* DirectionName(int32_t direction);

  // The position the ball lies on; kNone when none holds it.
  int32_t PositionOfBall(int32_t ball) const;
  // The first of up, down, left, right whose neighbour exists, is empty and is open; kNone.
  int32_t FreeDirection(int32_t position) const;
  // Ball and colour change places; the open flags stay.
  void Roll(int32_t from, int32_t to);
  // The ring step moves on by one; ball, colour and open flag change places between the slots.
  cTurn TurnRing();

  const cPosition& Position(int32_t index) const { return mPositions[size_t(index)]; }
  int32_t RingStep() const { return mRingStep; }
  cLayout InnerLayout() const;

 private:
  std::array<cPosition, kPositions> mPositions;
  int32_t mRingStep = 0;
};
