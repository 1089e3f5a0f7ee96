#pragma once
// One start-up logo: the name of its window, which is also the name of its scene resource, and
// the texture it shows on its "logo" child (empty: the scene's own).

#include <string>

struct LogoRecord {
  std::string name;
  std::string texture;
};
