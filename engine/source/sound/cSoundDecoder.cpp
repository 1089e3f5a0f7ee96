/*
 * Resets a cursor to the start position or to a given frame, clearing its finished flag.
 */
#include "source/sound/cSoundDecoder.h"

void cSoundDecoder::Rewind(cSoundCursor& cursor) {
  cursor.position = mStartPosition;
  cursor.finished = false;
}

void cSoundDecoder::SeekToSample(cSoundCursor& cursor, uint64_t frame) {
  cursor.position = frame;
  cursor.finished = false;
}
