#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/window/cDisplayFaultGuard.h"
#include "support/cXvfbScreen.h"

namespace {

// DISPLAY as given while it lives; the guard reads it when made.
class cDisplayVariable {
 public:
  explicit cDisplayVariable(const std::string& value) {
    if (const char* old = std::getenv("DISPLAY")) mOld = old;
    setenv("DISPLAY", value.c_str(), 1);
  }
  ~cDisplayVariable() {
    if (mOld) {
      setenv("DISPLAY", mOld->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  std::optional<std::string> mOld;
};

bool AnswersUnderGuard() {
  const cDisplayFaultGuard guard;
  return cDisplayFaultGuard::ServerAnswers();
}

}  // namespace

// Only a local server that no longer takes connections counts as gone: a fault of the GL driver
// then is the display's loss, any other stays a crash.
TEST(DisplayFaultGuardTest, ALocalServerThatEndedNoLongerAnswers) {
  cXvfbScreen screen{320, 200};
  ASSERT_FALSE(screen.Display().empty()) << screen.Error();
  const std::string number = screen.Display().substr(1);
  struct Case {
    const char* name;
    std::string display;
    bool answers;
  };
  const Case whileRunning[] = {
      {"the running server", ":" + number, true},
      {"its screen", ":" + number + ".0", true},
      {"its unix form", "unix:" + number, true},
      {"a display number no server has", ":9173", false},
      {"a server over the network, not judged", "example.invalid:0", true},
  };
  for (const Case& test : whileRunning) {
    SCOPED_TRACE(test.name);
    const cDisplayVariable display(test.display);
    EXPECT_EQ(AnswersUnderGuard(), test.answers);
  }
  screen.KillServer();
  const cDisplayVariable display(":" + number);
  EXPECT_FALSE(AnswersUnderGuard()) << "the server ended";
}
