#pragma once
// The keypads' displays: one text object per place, each showing one character.

#include <cstddef>
#include <string>
#include <vector>

class cGameObject;

// Place k shows character k of the digits, padded to `places` characters; places beyond the
// objects there are go unshown.
void ShowDigits(const std::vector<cGameObject*>& display, const std::string& digits, size_t places, char pad);
