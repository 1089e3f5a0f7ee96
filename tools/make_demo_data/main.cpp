// The demo-data generator: makes the demo game's binary files, copies the hand-written documents
// of demo/ beside them and writes the lot into the output folder, the same bytes at every run.
//
//   make_demo_data <demo source folder> <engine effects folder> <output folder>

#include <cstdio>

#include "DemoCatalogue.h"
#include "cDemoTree.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <demo source folder> <engine effects folder> <output folder>\n", argv[0]);
    return 2;
  }
  cDemoTree tree;
  AddDemoCatalogue(tree, argv[2]);
  tree.CopyFolder(argv[1]);
  for (const std::string& fault : tree.Faults()) std::fprintf(stderr, "make_demo_data: %s\n", fault.c_str());
  if (!tree.Faults().empty()) return 1;
  if (!tree.WriteTo(argv[3])) {
    std::fprintf(stderr, "make_demo_data: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
