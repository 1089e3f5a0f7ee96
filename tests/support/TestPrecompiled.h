#pragma once
// Compiled once and put in front of every test source (add_engine_tests in CMakeLists.txt):
// GoogleTest, which every test includes first and which is most of a small test's compile. The
// engine's widest headers are left out on purpose: with them the compiled header grew to 139 MB
// and loading it cost a test more than parsing them did.

#include <gtest/gtest.h>
