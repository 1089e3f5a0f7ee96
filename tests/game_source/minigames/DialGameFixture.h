#pragma once
// What the tests of the dial and timing minigames add to the shared minigame fixture: a seeded
// opening, and a held left button moved round a dial.

#include <cmath>
#include <string>

#include "MiniGameFixture.h"

class cDialGameTest : public cMiniGameTest {
 protected:
  // Seeded first, made, opened and one frame on; null (and a failure) when the name makes no
  // such minigame.
  template <class Game>
  Game* Open(const std::string& name, uint32_t seed = 1) {
    game.SeedRandom(seed);
    return cMiniGameTest::Open<Game>(name);
  }

  // The pointer round a circle about a dial's pivot, in degrees anticlockwise from the x axis. The
  // circle stays on the dial's part: a press there takes it, and moving along it turns the dial
  // (moving towards or away from the pivot would turn it too, the angle being taken in 3-D).
  struct cCircle {
    D3DXVECTOR3 pivot;
    float radius = 90;
    float degrees = 90;
    float x() const { return pivot.x + radius * std::cos(degrees * kDegree); }
    float y() const { return pivot.y + radius * std::sin(degrees * kDegree); }
  };
  static constexpr float kDegree = 3.14159265f / 180;
  void PressOn(const cCircle& circle) { game.PressLeftAt(circle.x(), circle.y()); }
  void StepAlong(cCircle& circle, bool clockwise, float degrees = 1) {
    circle.degrees += clockwise ? -degrees : degrees;
    MoveTo(circle.x(), circle.y());
  }
};
