/*
 * Takes the frame's click when the clicked name is one of the command's names. Start clears the
 * result, so only unfiltered children follow.
 */
#include "sources/scenario/commands/cClickBut.h"

#include <algorithm>

#include "sources/cLocationForm.h"

void cClickBut::Start() { SetResult(""); }

int32_t cClickBut::Status() {
  const std::vector<std::string>& names = GetNames();
  const bool clicked = std::find(names.begin(), names.end(), GetOwner()->GetClickedName()) != names.end();
  return clicked ? kDone : kNotTaken;
}
