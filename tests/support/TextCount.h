#pragma once
// How many times a text holds a part: the lines a log capture holds of one kind.

#include <cstddef>
#include <string>

inline size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}
