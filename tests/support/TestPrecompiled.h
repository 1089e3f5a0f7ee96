#pragma once
// Compiled once and put in front of every test source (add_engine_tests in CMakeLists.txt):
// GoogleTest, which every test includes first and which is most of a small test's compile, and
// under clang the headers most tests include. clang loads a compiled header lazily, so the wider
// header costs a small test nothing and spares a scene or GL test a third of its compile; gcc
// loads it whole (139 MB with the engine's headers, more than parsing them cost), so gcc gets
// GoogleTest only.

#include <gtest/gtest.h>

#if defined(__clang__)
#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "support/DebugCapture.h"
#include "support/ObjectProbes.h"
#include "support/cHeadlessGame.h"
#endif
