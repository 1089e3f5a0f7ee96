/*
 * Implements the tree walk that every scenario command shares. Load builds children from XML
 * through the command factory, Step runs one pass, Save and Restore write and reread the tree's
 * shape with the current node, and CollectHints visits every child. Step hands its resume point to
 * RunScenario, which returns it as the start of the next pass, and Restore points the owner at the
 * node that was saved as current. mDepth, set in CreateChild, caps nesting so the recursive walks
 * stay bounded.
 */
#include "sources/scenario/cScenarioCommand.h"

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cCommandFactory.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\cScenarioCommand";
constexpr std::string_view kItemElement = "item";

// An empty name keeps log messages valid for a command without an owner.
const char* OwnerName(const cLocationForm* owner) { return owner != nullptr ? owner->GetName().c_str() : ""; }

}  // namespace

cScenarioCommand::~cScenarioCommand() = default;

// The base keeps no items, so kinds without item parameters need not override this.
void cScenarioCommand::ParseItem(const cXmlNode&) {}

bool cScenarioCommand::Load(const cXmlNode& element) {
  // A missing "result" attribute gives an empty filter, which matches a parent whose result is
  // empty, such as a state declaration.
  mResultFilter = GetXmlAttribute(element, "result", "");
  for (const cXmlNode* child = element.FirstChild(); child != nullptr; child = child->Next()) {
    if (child->Name() == kItemElement) {
      ParseItem(*child);
      continue;
    }
    // Null means too deep or unknown: that child and its whole subtree are skipped, which does not
    // fail the load.
    std::unique_ptr<cScenarioCommand> command = CreateChild(*child);
    if (command == nullptr) continue;
    if (!command->Load(*child)) return false;
    mChildren.push_back(std::move(command));
  }
  return true;
}

std::unique_ptr<cScenarioCommand> cScenarioCommand::CreateChild(const cXmlNode& element) const {
  const std::string keyword(element.Name());
  // Example: a child of a node at depth 256 would be at depth 257, so it is refused with an error.
  if (mDepth + 1 > kMaxDepth) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "Location '%s': the scenario nests deeper than %d commands at '%s'",
          OwnerName(mOwner), int(kMaxDepth), keyword.c_str());
    return nullptr;
  }
  std::unique_ptr<cScenarioCommand> command(CreateCommand(keyword, mOwner));
  if (command == nullptr) {
    LogAt(cLog::kWarning, kSourceFile, __LINE__, "Location '%s': unknown scenario command '%s' skipped",
          OwnerName(mOwner), keyword.c_str());
    return nullptr;
  }
  // Set before the caller's Load, so the grandchildren measure their depth from it.
  command->mDepth = mDepth + 1;
  return command;
}

int32_t cScenarioCommand::Step(cScenarioCommand*& resumePoint) {
  // Start runs only once per wait, because mStarted stays true while the command keeps answering
  // kWaiting.
  if (!mStarted) Start();
  const int32_t status = Status();
  if (status == kWaiting) {
    mStarted = true;
    resumePoint = this;
    return kWaiting;
  }
  // Any other status clears the flag, so a later pass starts the action afresh; kNotTaken and
  // kTakenAndFinished go straight up to the parent.
  mStarted = false;
  if (status != kDone) return status;
  resumePoint = this;
  // A finished leaf ends the pass as taken.
  if (mChildren.empty()) return kTakenAndFinished;
  int32_t outcome = kNotTaken;
  for (const std::unique_ptr<cScenarioCommand>& child : mChildren) {
    // Only children whose filter equals this command's result are tried; for example, a result
    // "yes" skips a child filtered "no".
    if (child->mResultFilter != mResult) continue;
    OnBranch();
    outcome = child->Step(resumePoint);
    if (outcome == kWaiting) return kWaiting;
    // The first child taken ends the loop; if no child is taken, the parent gets kNotTaken.
    if (outcome != kNotTaken) return kTakenAndFinished;
  }
  return outcome;
}

void cScenarioCommand::Save(cStream& stream) const {
  WriteString(stream, Keyword());
  // Compared by address, so only the node that is the owner's current command is flagged.
  const uint8_t isCurrent = mOwner != nullptr && mOwner->GetCurrentCommand() == this ? 1 : 0;
  stream.Write(&isCurrent, 1);
  for (const std::unique_ptr<cScenarioCommand>& child : mChildren) child->Save(stream);
}

bool cScenarioCommand::ReadNode(cStream& stream, bool& isCurrent) const {
  std::string keyword;
  if (!ReadString(stream, keyword)) return false;
  uint8_t flag = 0;
  if (stream.Read(&flag, 1) != 1) return false;
  isCurrent = flag == 1;
  // The flag is read even on a mismatch, but the false result stops Restore.
  return keyword == Keyword();
}

bool cScenarioCommand::Restore(cStream& stream) {
  bool isCurrent = false;
  if (!ReadNode(stream, isCurrent)) return false;
  for (const std::unique_ptr<cScenarioCommand>& child : mChildren) {
    if (!child->Restore(stream)) return false;
  }
  // Runs after the subtree is read, so the owner ends up at the flagged node.
  if (isCurrent && mOwner != nullptr) mOwner->SetCurrentCommand(this);
  return true;
}

void cScenarioCommand::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  // Marks this node as on the hint walk's path while its subtree is visited.
  mVisiting = true;
  for (const std::unique_ptr<cScenarioCommand>& child : mChildren) child->CollectHints(targets, singleObject);
  mVisiting = false;
}

cScenarioCommand* RunScenario(cScenarioCommand* command) {
  cScenarioCommand* resumePoint = nullptr;
  const int32_t outcome = command->Step(resumePoint);
  if (outcome == cScenarioCommand::kWaiting) return resumePoint;
  cLocationForm* owner = command->GetOwner();
  // Nothing waits, so the next pass starts again from the owner's state.
  return owner != nullptr ? owner->GetState("") : nullptr;
}

void ResetStarted(cScenarioCommand* command) {
  if (command == nullptr) return;
  // Recursion depth stays within kMaxDepth, because Load never builds deeper trees.
  command->mStarted = false;
  for (const std::unique_ptr<cScenarioCommand>& child : command->mChildren) ResetStarted(child.get());
}
