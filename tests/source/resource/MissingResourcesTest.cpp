/*
 * Checks that missing-resource reports are made once per kind and name, that a request with an
 * empty name reports nothing, and that ForgetReportedResources lets the same requests report
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "source/resource/MissingResources.h"
#include "support/DebugCapture.h"
#include "support/TextCount.h"

// One line per kind and name until the next location build forgets them; no line for no name.
TEST(MissingResourcesTest, EachNameIsReportedOnceUntilForgotten) {
  ForgetReportedResources();
  cDebugCapture log;
  const struct {
    const char* what;
    const char* kind;
    const char* name;
    const char* requester;
  } requests[] = {
      {"Texture", "texture", "wall", "mesh room.wall"}, {"Texture", "texture", "wall", "mesh room.floor"},
      {"Sound", "sound", "wall", "object knob"},        {"Sound", "sound", "", "object knob"},
      {"Sound", "sound", "wall", "object door"},
  };
  for (const auto& r : requests) ReportMissingResource("source\\test", r.what, r.kind, r.name, r.requester);
  // Of the five requests only the first texture wall and the first sound wall report: the second
  // texture wall differs only by requester, the empty name reports nothing, and the door's sound
  // wall repeats a kind and name.
  EXPECT_EQ(CountOf(log.Text(), "Error:"), 2u) << log.Text();
  EXPECT_NE(log.Text().find("source\\test(0): Error: Texture wall not found as texture, named by mesh room.wall"),
            std::string::npos)
      << log.Text();
  EXPECT_NE(log.Text().find("Error: Sound wall not found as sound, named by object knob"), std::string::npos)
      << log.Text();

  ForgetReportedResources();
  log.Clear();
  for (const auto& r : requests) ReportMissingResource("source\\test", r.what, r.kind, r.name, r.requester);
  EXPECT_EQ(CountOf(log.Text(), "Error:"), 2u) << log.Text();
  ForgetReportedResources();
}
