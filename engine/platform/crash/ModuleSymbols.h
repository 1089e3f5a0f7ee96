#pragma once
// Symbol engine of the crash handler: which loaded module holds an address, the symbol there,
// and the list of loaded modules. Symbols come from the dynamic symbol tables (executables
// link with -rdynamic); there is no source-line information.

#include <cstdint>
#include <functional>
#include <string>

// What is known about one code address; empty texts where nothing is known.
struct cCodeLocation {
  std::string modulePath;
  std::string symbol;
  uint64_t symbolDisplacement = 0;
  std::string sourceFile;
  int line = 0;
  uint64_t lineDisplacement = 0;
};

// Fills in the module, and the symbol when the module exports one at or below the address.
// A return address is looked up one byte back, inside the call it returns from (the call may
// be a function's last instruction). False when no loaded module holds the address.
bool LookupCodeAddress(uint64_t address, bool returnAddress, cCodeLocation& location);

// Calls visit with the base address and full file name of each loaded module, at most limit
// of them. False when no module could be listed.
bool ListLoadedModules(size_t limit, const std::function<void(uint64_t base, const char* path)>& visit);

// Whether the address lies in a mapping that may be executed.
bool IsExecutableCode(const void* address);

// A demangled C++ name without its parameter list ("ns::cName::Method"); other names as they are.
std::string ReadableSymbol(const char* name);
