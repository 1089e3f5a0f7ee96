#pragma once
// Stand-in for the debugger output channel: text goes to stderr, or to a sink a test installs.

#include <functional>
#include <string_view>

void OutputDebugText(std::string_view text);

// Replaces stderr as the destination (an empty function restores it). For tests.
void SetDebugOutputSink(std::function<void(std::string_view)> sink);
