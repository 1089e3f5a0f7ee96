#pragma once
// What a resource tells about itself for listings: its name and stored size.

#include <cstdint>
#include <string>

struct cResourceInfo {
  std::string name;
  uint32_t size = 0;
};
