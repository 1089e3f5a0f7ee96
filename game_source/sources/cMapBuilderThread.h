#pragma once
// The builder thread of the travel map: builds the map off the main thread when play starts and
// the map holder has none, and hands it over to be opened once the scene has attached it.

#include <memory>

#include "source/windows/cFormBuilderThread.h"

class cMapBuilderThread : public cFormBuilderThread {
 public:
  explicit cMapBuilderThread(cFormBuildRequest request);

  // The map holder's builder maker.
  static std::unique_ptr<cFormBuilderThread> Make(cFormFactory factory, cFormBuildRequest request);
};
