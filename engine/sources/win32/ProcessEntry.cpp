#include "sources/win32/ProcessEntry.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files/FileSystem.h"
#include "platform/system/ExecutableFile.h"
#include "source/core/cSingleton.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cFileFinder.h"

// Exit order: statics are destroyed in the reverse order of their construction. The exit list
// is made before every other static, so the services it deletes outlive every static that may
// still reach them; the engine's statics come next, before the game's, so the game's statics
// go first. Priorities below 200 are left to the crash hook, which is torn down last of all.
namespace {

struct cExitListFirst {
  cExitListFirst() { cSingletonList::Process(); }
};
cExitListFirst gExitListFirst __attribute__((init_priority(200)));

std::string gLanguageName __attribute__((init_priority(300)));
const std::string gCompanyFolderName __attribute__((init_priority(300))) = "Gorvey's games";

bool IsSeparator(char character) {
  return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

bool EntryExists(const std::string& name) {
  const cFileFinder finder(name, false);
  return finder.FolderCount() + finder.FileCount() != 0;
}

}  // namespace

int RunProcessEntry(void* instance, const char* commandLine, int32_t showCommand, tGameEntry gameEntry) {
  cStartupInfo startupInfo;
  startupInfo.instance = instance;
  startupInfo.showCommand = showCommand;
  startupInfo.parentWindow = nullptr;
  startupInfo.commandLine = commandLine;
  startupInfo.singleInstance = true;
  SettleWorkingFolder();
  ReadLanguageName(commandLine);
  return gameEntry(&startupInfo);
}

void SplitCommandLine(std::vector<std::string>& out, const char* text) {
  if (text == nullptr) return;
  const char* at = text;
  while (*at != '\0') {
    while (IsSeparator(*at)) ++at;
    if (*at == '\0') break;
    const char* start = at;
    if (*at == '"') {
      start = ++at;
      while (*at != '\0' && *at != '"') ++at;
      out.emplace_back(start, at);
      if (*at == '"') ++at;
    } else {
      while (*at != '\0' && !IsSeparator(*at)) ++at;
      out.emplace_back(start, at);
    }
    if (out.back().empty()) out.pop_back();
  }
}

std::string JoinCommandLine(int count, const char* const* arguments) {
  std::string commandLine;
  for (int index = 0; index < count; ++index) {
    const std::string argument = arguments[index];
    if (!commandLine.empty()) commandLine += ' ';
    const bool needsQuotes = std::any_of(argument.begin(), argument.end(), IsSeparator);
    commandLine += needsQuotes ? '"' + argument + '"' : argument;
  }
  return commandLine;
}

namespace {

// The word after the first occurrence of the option; empty when there is none.
std::string OptionValue(const char* commandLine, const std::string& option) {
  std::vector<std::string> words;
  SplitCommandLine(words, commandLine);
  for (size_t index = 0; index + 1 < words.size(); ++index) {
    if (words[index] == option) return words[index + 1];
  }
  return {};
}

}  // namespace

long ReadFrameLimit(const char* commandLine) {
  const long frames = std::strtol(OptionValue(commandLine, "-frames").c_str(), nullptr, 10);
  return frames > 0 ? frames : 0;
}

void ReadLanguageName(const char* commandLine) { gLanguageName = OptionValue(commandLine, "-lang"); }

const std::string& GetLanguageName() { return gLanguageName; }

std::string GetLocalizationFolder() {
  if (gLanguageName.empty()) return "localization";
  const std::string candidate = "localization." + gLanguageName;
  return EntryExists(candidate) ? candidate : "localization";
}

std::string GetExecutableFolder() {
  const std::string path = ToEnginePath(ExecutableFilePath());
  const size_t lastSeparator = path.rfind('\\');
  return lastSeparator == std::string::npos ? path : path.substr(0, lastSeparator);
}

void SettleWorkingFolder() {
  if (EntryExists("data") || EntryExists("resources.dat")) return;
  SetCurrentFolder(GetExecutableFolder());
}

const std::string& GetCompanyFolderName() { return gCompanyFolderName; }

void SwitchOffCompositionOnMultipleMonitors(int monitorCount, void (*enableComposition)(bool enable)) {
  if (monitorCount >= 2) enableComposition(false);
}
