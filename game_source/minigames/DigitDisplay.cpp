/*
 * Pads the digits with pad up to places, then gives each of the first min(places, objects)
 * displays one character; digits beyond places are never shown.
 */
#include "minigames/DigitDisplay.h"

#include <algorithm>

#include "source/impl/cGameObject.h"

void ShowDigits(const std::vector<cGameObject*>& display, const std::string& digits, size_t places, char pad) {
  std::string shown = digits;
  if (shown.size() < places) shown.append(places - shown.size(), pad);
  const size_t count = std::min(places, display.size());
  for (size_t place = 0; place < count; ++place) display[place]->SetString("text", shown.substr(place, 1));
}
