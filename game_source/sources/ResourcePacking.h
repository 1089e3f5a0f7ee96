#pragma once
// The packing mode: the same program that plays the game packs its loose data folders into
// archives (the resource manager's packed archive form) and exits. A packed "data" file then
// stands in for the "data" folder, and a packed localisation file for its folder.
//
// Each archive is packed in memory, written to a temporary file in the output folder and renamed
// over the old one, so a failed run leaves every earlier archive whole.

#include <string>
#include <vector>

// The output folder of a packing command line: the first word that does not begin with "-" and is
// not the name after a "-loc"; "../data" when there is none.
std::string PackingOutputFolder(const std::vector<std::string>& words);

// Runs the packing mode for the command line ("-no_compress" stores everything, "-reorder" writes
// byte-swapped integers, each found anywhere in the text). True when every archive was written.
bool RunPackingMode(const std::string& commandLine);

// Writes into the folder out (made when missing) the archive "data" of the source "data", then one
// archive per folder "localization*" and one, always stored, per folder "dataAudio*" of the
// working folder. The byte-swap flag of the stream writers is set to reorder and stays so. Every
// failure is logged at level 2 and the mode goes on with the next archive; false when any archive
// was not written.
bool PackResources(const std::string& out, bool compress, bool reorder);
