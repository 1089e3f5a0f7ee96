/*
 * Runs each keypad under a scenario host and checks which branch its result picks. A table pairs
 * each keypad name with a solver. The bag and the code locks work out their clicks from their own
 * combination or code, the L10 terminal from its answer order, and the box and the terminal use
 * fixed button names. Every click waits until no motion plays in the minigame. A second test types
 * only part of the box's code and then closes it, which gives the empty result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameBag.h"
#include "minigames/cMiniGameCodeLock.h"
#include "minigames/cMiniGameL10Terminal.h"
#include "support/cHeadlessGame.h"
#include "support/cMiniGameHost.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

using cSolve = std::function<void(cHeadlessGame&, cMiniGameForm*)>;

// Stops at the first click whose wait for rest fails. The ASSERT_TRUE returns only from this
// helper, so the caller goes on and fails at its own wait for the host to finish.
void ClickEachWhenIdle(cHeadlessGame& game, cMiniGameForm* minigame, const std::vector<std::string>& names) {
  for (const std::string& name : names) ASSERT_TRUE(ClickWhenIdle(game, minigame, minigame->FindChild(name)));
}

// The cast gives null, and the solver returns, when the name made some other kind of minigame.
void SolveBag(cHeadlessGame& game, cMiniGameForm* minigame) {
  auto* bag = dynamic_cast<cMiniGameBag*>(minigame);
  ASSERT_NE(bag, nullptr);
  TurnToCombination(game, bag);
}

// The same solver serves both code locks, since EnterCode reads the code and the shown shafts from
// the lock itself.
void SolveCodeLock(cHeadlessGame& game, cMiniGameForm* minigame) {
  auto* lock = dynamic_cast<cMiniGameCodeLock*>(minigame);
  ASSERT_NE(lock, nullptr);
  EnterCode(game, lock);
}

void SolveL10Terminal(cHeadlessGame& game, cMiniGameForm* minigame) {
  auto* terminal = dynamic_cast<cMiniGameL10Terminal*>(minigame);
  ASSERT_NE(terminal, nullptr);
  // Each entry of kAnswer is an index into GetButtons(), clicked in the order kAnswer lists them.
  for (size_t place : cMiniGameL10Terminal::kAnswer) {
    ASSERT_TRUE(ClickWhenIdle(game, terminal, terminal->GetButtons()[place]));
  }
}

// The first test walks this table in order, one fresh game per entry.
const struct {
  const char* name;
  cSolve solve;
} kSolutions[] = {
    {"bag", SolveBag},
    {"code_enter1", SolveCodeLock},
    {"code_enter2", SolveCodeLock},
    {"l10_terminal", SolveL10Terminal},
    {"l6_box", [](cHeadlessGame& g, cMiniGameForm* m) {
       // The box's code, pressed in order as four digit buttons.
       ClickEachWhenIdle(g, m, {"button_8", "button_0", "button_6", "button_4"});
     }},
    {"terminal", [](cHeadlessGame& g, cMiniGameForm* m) {
       ClickEachWhenIdle(g, m, {"button4", "button2", "button0", "button7", "button1", "button6"});
     }},
};

}  // namespace

// Each keypad opened by a location's "game" command and solved by clicks: its "win" takes the
// scenario's "win" branch.
TEST(KeypadScenarioGlTest, ASolvedKeypadTakesTheWinBranch) {
  for (const auto& solution : kSolutions) {
    SCOPED_TRACE(solution.name);
    // The game, panel and host are made anew on each pass, so no state from the keypad before
    // carries over.
    cHeadlessGame game;
    cTestPanel panel;
    cMiniGameHost host(game, solution.name);
    cMiniGameForm* minigame = host.MiniGame();
    ASSERT_NE(minigame, nullptr);
    // Solving waits up to 1 s for the opening to reach kWorking before the first click.
    ASSERT_TRUE(game.RunUntil([&] { return minigame->GetState() == cGameWindow::kWorking; }, 1));
    solution.solve(game, minigame);
    // Both results are checked: the minigame's own, and the one the host handed to the scenario.
    ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 5));
    EXPECT_EQ(minigame->GetResult(), "win");
    EXPECT_EQ(host.Result(), "win");
  }
}

TEST(KeypadScenarioGlTest, AClosedKeypadTakesTheOtherBranch) {
  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameHost host(game, "l6_box");
  cMiniGameForm* box = host.MiniGame();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return box->GetState() == cGameWindow::kWorking; }, 1));
  // Only two of the box's four digits, so the code is incomplete when close is clicked.
  ClickEachWhenIdle(game, box, {"button_8", "button_0"});
  game.ClickObject(box->FindChildByPath("border/close"));
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 3));
  // An empty result takes the scenario's branch other than "win".
  EXPECT_EQ(host.Result(), "");
}
