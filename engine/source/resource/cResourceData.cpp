/*
 * Loads the bytes through the descriptor; unloading empties them.
 */
#include "source/resource/cResourceData.h"

bool cResourceData::Load() { return Descriptor().GetData(mData); }

bool cResourceData::Unload() {
  mData.SetSize(0);
  return true;
}
