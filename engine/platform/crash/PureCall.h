#pragma once
// The C++ runtime's hook for a call of a pure virtual function.

// The handler runs on such a call; without one the runtime terminates the process.
void SetPureCallHandler(void (*handler)());
