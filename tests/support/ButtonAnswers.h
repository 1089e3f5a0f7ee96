#pragma once
// Checks that a demo window holds no button whose click does nothing: the buttons below an
// object, and a click on every button of an options window, each expected to answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "source/windows/cOptionsMenu.h"
#include "support/cHeadlessGame.h"

// The paths (below the object) of the buttons under it.
inline void CollectButtons(const cGameObject* object, const std::string& path,
                           std::vector<std::string>& buttons) {
  for (const cGameObject* child : object->GetChildren()) {
    const std::string childPath = path.empty() ? child->GetName() : path + "/" + child->GetName();
    if (std::string(child->TypeName()) == "button") buttons.push_back(childPath);
    CollectButtons(child, childPath, buttons);
  }
}

inline std::vector<std::string> ButtonPaths(const cGameObject* object) {
  std::vector<std::string> buttons;
  CollectButtons(object, "", buttons);
  return buttons;
}

// Clicks every button of the options window, opening it again through `open` (as its owner
// does) whenever it is not working. A volume button moves its slider from the middle; close and
// the way back to the main menu close the window. A button none of these answers (help) fails.
inline void ExpectEveryOptionsButtonAnswers(cHeadlessGame& game, cOptionsMenu* window,
                                            const std::function<void()>& open) {
  const auto closes = [window] { return window->GetState() != cGameWindow::kWorking; };
  const auto moves = [window](const char* slider) {
    return [window, slider] { return window->FindChildByPath(slider)->GetString("cur") != "50"; };
  };
  const struct {
    std::string path;
    std::function<bool()> answered;
  } answers[] = {
      {"window_options/sound/plus", moves("window_options/sound")},
      {"window_options/sound/minus", moves("window_options/sound")},
      {"window_options/music/plus", moves("window_options/music")},
      {"window_options/music/minus", moves("window_options/music")},
      {"window_options/close", closes},
      {"window_options/to_main_menu", closes},
  };
  for (const std::string& path : ButtonPaths(window)) {
    SCOPED_TRACE(path);
    const auto answer =
        std::find_if(std::begin(answers), std::end(answers), [&](const auto& a) { return a.path == path; });
    if (answer == std::end(answers)) {
      ADD_FAILURE() << "a button that answers nothing";
      continue;
    }
    if (window->GetState() != cGameWindow::kWorking) {
      ASSERT_TRUE(game.RunUntil([&] { return !window->IsVisible(); }, 1));
      open();
      ASSERT_TRUE(game.RunUntil([&] { return window->GetState() == cGameWindow::kWorking; }, 1));
    }
    for (const char* slider : {"window_options/sound", "window_options/music"}) {
      if (cGameObject* found = window->FindChildByPath(slider)) found->SetString("cur", "50");
    }
    game.ClickObject(window->FindChildByPath(path));
    EXPECT_TRUE(game.RunUntil(answer->answered, 0.2f));
  }
}
