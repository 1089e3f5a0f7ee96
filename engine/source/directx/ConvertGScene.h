#pragma once
// The byte-swapped copy of a gscene file that packing writes for a big-endian target: every
// count, offset, index and float swapped, names, colour bytes and the records' owner words
// (and a node's reserved word) as they are. The copy has the input's size and layout.

#include <string>

class cStream;

// Reads the whole file in the input (from its start), checks it as reading does, and writes the
// swapped copy to the output. A damaged file, or a vertex layout the swap cannot follow, writes
// nothing and is logged at level 2 under the name.
bool ConvertGScene(cStream& input, cStream& output, const std::string& name = "");
