#pragma once
// The base of every scenario command. A location's scenario is a set of named states, each a
// decision tree of commands: in one pass the children of a node are alternatives tried in
// document order, and the first one taken ends the pass; what happens after a command is written
// as its child. A command that must wait becomes the resume point, and later passes step only
// the subtree below it until it has finished.
//
// A command kind overrides Start (begin the action), Status (is it running, done, not taken, or
// does it end the pass), ParseItem (its "item" parameters) and Keyword; the rest is shared.
// Trees are built on the location loader's thread before the location joins the scene; later
// passes, Save and the hint passes run on the main thread. No lock: one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sources/scenario/HintTarget.h"

class cLocationForm;
class cStream;
class cXmlNode;

class cScenarioCommand {
 public:
  // What Status and Step answer.
  enum : int32_t {
    // The action still runs: the command becomes the resume point.
    kWaiting = 0,
    // The action has finished: the children whose result filter matches are tried.
    kDone = 1,
    // The command does not apply now: the parent tries its next child.
    kNotTaken = 2,
    // Taken and finished: every ancestor ends the pass at once.
    kTakenAndFinished = 3,
  };
  // Deeper elements are not read: the scenario is outside data, and every walk over a tree
  // recurses.
  static constexpr int32_t kMaxDepth = 256;

  explicit cScenarioCommand(cLocationForm* owner) : mOwner(owner) {}

  virtual void Start() {}
  virtual int32_t Status() { return kDone; }
  // Takes one "item" child element; the base ignores it.
  virtual void ParseItem(const cXmlNode& item);
  // Called on a finished command just before each of its matching children is stepped.
  virtual void OnBranch() {}
  virtual const char* Keyword() const { return ""; }
  virtual ~cScenarioCommand();
  // Pre-order: the keyword (u32 byte count and bytes), one byte 1 for the owner's current command
  // and 0 otherwise, then each child.
  virtual void Save(cStream& stream) const;
  // The result filter, then the child elements in order: "item" goes to ParseItem, any other name
  // is a keyword made through the command factory and loaded in turn. An unregistered keyword is
  // skipped with its subtree (and a warning); a child whose Load fails ends this Load with false.
  virtual bool Load(const cXmlNode& element);
  // Reads what Save wrote into a tree built from the same document; false on the first keyword
  // that differs or when the stream ends first. Touches neither the started flags nor results.
  virtual bool Restore(cStream& stream);
  // Forwards the pass to every child, whatever its filter.
  virtual void CollectHints(std::vector<HintTarget>& targets, bool singleObject);

  // One pass over the command and its subtree: kWaiting, kNotTaken or kTakenAndFinished (never
  // kDone). The resume point becomes the waiting command, or the last finished one.
  int32_t Step(cScenarioCommand*& resumePoint);

  cLocationForm* GetOwner() const { return mOwner; }
  bool IsStarted() const { return mStarted; }
  bool IsVisiting() const { return mVisiting; }
  const std::string& GetResultFilter() const { return mResultFilter; }
  const std::string& GetResult() const { return mResult; }
  const std::vector<std::unique_ptr<cScenarioCommand>>& GetChildren() const { return mChildren; }
  // How many elements above this one, the state's being 0.
  int32_t GetDepth() const { return mDepth; }

  friend void ResetStarted(cScenarioCommand* command);

 protected:
  void SetResult(const std::string& result) { mResult = result; }
  void SetVisiting(bool visiting) { mVisiting = visiting; }

 private:
  // Null, with a warning naming the location and the keyword, when the keyword is not registered.
  std::unique_ptr<cScenarioCommand> CreateChild(const cXmlNode& element) const;
  bool ReadNode(cStream& stream, bool& isCurrent) const;

  bool mStarted = false;
  bool mVisiting = false;
  std::string mResultFilter;
  std::string mResult;
  cLocationForm* mOwner = nullptr;
  std::vector<std::unique_ptr<cScenarioCommand>> mChildren;
  int32_t mDepth = 0;
};

// Steps the tree below the command once; the command the next pass starts from: the waiting
// command, or the owner's current state when nothing waits. The command must not be null.
cScenarioCommand* RunScenario(cScenarioCommand* command);
// Clears the started flag of the command and its whole subtree; nothing for null.
void ResetStarted(cScenarioCommand* command);
