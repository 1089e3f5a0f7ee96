#pragma once
// Checks that the LOW QUALITY box of an options window never leaves the player without a pointer:
// low quality switches the cursor manager to system cursors, of which none is registered.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "source/impl/cCursorManager.h"
#include "source/windows/cOptionsMenu.h"
#include "support/cHeadlessGame.h"

// With the pointer shown as the game shows it (the application's arrow), ticks LOW QUALITY in
// the working window, runs a while, unticks it and runs again: every cursor the application is
// handed meanwhile is one it can show, never none. After the first switch the back buffer is
// 800 x 600 and the harness's mouse no longer lands where it aims, so the box is unticked as a
// click unticks it.
inline void ExpectLowQualityKeepsAPointer(cHeadlessGame& game, cOptionsMenu* window) {
  cGameObject* box = window->FindChildByPath("window_options/low_quality");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetString("checked"), "false");
  cCursorManager& cursors = game.Cursors();
  cursors.SetUseWindowsArrow(true);
  ASSERT_TRUE(cursors.IsShown());
  std::vector<HCURSOR>& given = game.CursorHost().given;
  given.clear();

  game.ClickObject(box);
  game.RunFor(0.2f);
  EXPECT_TRUE(cursors.IsUsingSystemCursors()) << "the click ticked the box";
  EXPECT_FALSE(given.empty());
  EXPECT_EQ(std::count(given.begin(), given.end(), nullptr), 0) << "no pointer in low quality";

  given.clear();
  box->SetString("checked", "false");
  game.RunFor(0.2f);
  EXPECT_FALSE(cursors.IsUsingSystemCursors());
  EXPECT_EQ(given, std::vector<HCURSOR>{game.CursorHost().arrow}) << "the arrow again";
}
