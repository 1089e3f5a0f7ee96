#pragma once
// Stands in for the location loader while it lives: a location change records the name it asks
// for and sets locationLoading, as a loader does until its build is posted; nothing is built.
//
//   cRecordingLocationLoader loader;
//   ... the scenario runs <location><item name="location2"/></location> ...
//   EXPECT_EQ(loader.names, std::vector<std::string>{"location2"});

#include <string>
#include <vector>

#include "sources/LocationChange.h"
#include "sources/cGameApp.h"

struct cRecordingLocationLoader {
  cRecordingLocationLoader() {
    SetLocationLoaderStarter([this](const std::string& name) {
      names.push_back(name);
      locationLoading = true;
    });
  }
  ~cRecordingLocationLoader() {
    SetLocationLoaderStarter(nullptr);
    locationLoading = false;
  }
  // The pretended build has ended.
  void Finish() { locationLoading = false; }

  // Every name asked for, in order.
  std::vector<std::string> names;
};
