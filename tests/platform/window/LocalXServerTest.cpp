#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/window/Display.h"
#include "platform/window/LocalXServer.h"

namespace {

// A stand-in X server on the abstract socket of a display number of its own: it takes each
// connection, reads the client's setup request and answers it as told (with these bytes, by
// closing, or not at all), until it goes.
class cScriptedXServer {
 public:
  enum class eAnswer { kBytes, kClose, kSilence };

  cScriptedXServer(eAnswer answer, std::string bytes = {}) : mAnswer(answer), mBytes(std::move(bytes)) {
    for (int number = 7300 + getpid() % 500; number < 8300 && mListener < 0; ++number) Listen(number);
    if (mListener >= 0) mThread = std::thread([this] { Serve(); });
  }
  ~cScriptedXServer() {
    if (mListener >= 0) shutdown(mListener, SHUT_RDWR);
    if (mThread.joinable()) mThread.join();
    if (mListener >= 0) close(mListener);
  }

  // Empty when no display number was free.
  const std::string& Display() const { return mDisplay; }

 private:
  void Listen(int number) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path + 1, path.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), size) == 0 && listen(socket, 8) == 0) {
      mListener = socket;
      mDisplay = ":" + std::to_string(number);
      return;
    }
    close(socket);
  }

  void Serve() {
    for (;;) {
      const int client = accept(mListener, nullptr, nullptr);
      if (client < 0) return;
      char request[12];
      size_t read = 0;
      while (read < sizeof(request)) {
        const ssize_t count = recv(client, request + read, sizeof(request) - read, 0);
        if (count <= 0) break;
        read += static_cast<size_t>(count);
      }
      if (mAnswer == eAnswer::kBytes) (void)!send(client, mBytes.data(), mBytes.size(), MSG_NOSIGNAL);
      if (mAnswer == eAnswer::kSilence) {
        pollfd gone{mListener, POLLIN, 0};
        poll(&gone, 1, 2000);
      }
      close(client);
    }
  }

  eAnswer mAnswer;
  std::string mBytes;
  int mListener = -1;
  std::string mDisplay;
  std::thread mThread;
};

// The answers of the X protocol's connection setup, little-endian: a refusal with its reason, a
// demand for more authentication, an acceptance (its header is all that is read).
std::string Refusal(const std::string& reason) {
  std::string bytes = {0, static_cast<char>(reason.size()), 11, 0, 0, 0};
  const size_t padded = (reason.size() + 3) / 4 * 4;
  bytes += {static_cast<char>(padded / 4), 0};
  return bytes + reason + std::string(padded - reason.size(), '\0');
}

std::string AuthenticationDemand(const std::string& reason) {
  const size_t padded = (reason.size() + 3) / 4 * 4;
  std::string bytes = {2, 0, 0, 0, 0, 0, static_cast<char>(padded / 4), 0};
  return bytes + reason + std::string(padded - reason.size(), '\0');
}

const std::string kAcceptance = {1, 0, 11, 0, 0, 0, 0, 0};

}  // namespace

// What a local server answers a client's connection setup decides whether the start tells the
// player why or waits for a reset: a refusal keeps the server's reason; a connection closed or left
// unanswered is a server in its reset; an answer that claims more than it sends, or a length
// beyond any reason, is read no further than it goes.
TEST(LocalXServerTest, TheServersAnswerToAConnectionSetupIsRead) {
  using eKind = cXServerAnswer::eKind;
  using eAnswer = cScriptedXServer::eAnswer;
  struct Case {
    const char* name;
    eAnswer answer;
    std::string bytes;
    eKind expected;
    std::string reason;
  };
  const Case cases[] = {
      {"a refusal", eAnswer::kBytes, Refusal("No protocol specified\n"), eKind::kRefused, "No protocol specified"},
      {"a demand for more authentication", eAnswer::kBytes, AuthenticationDemand("Try a cookie"), eKind::kRefused,
       "Try a cookie"},
      {"an acceptance", eAnswer::kBytes, kAcceptance, eKind::kAccepted, ""},
      {"closed at once, as in a reset", eAnswer::kClose, "", eKind::kClosed, ""},
      {"no answer", eAnswer::kSilence, "", eKind::kClosed, ""},
      {"half a header", eAnswer::kBytes, kAcceptance.substr(0, 4), eKind::kClosed, ""},
      {"a refusal claiming more than it sends", eAnswer::kBytes, Refusal("cut").substr(0, 9), eKind::kRefused, ""},
      {"a reason longer than the data", eAnswer::kBytes, std::string{0, 100, 11, 0, 0, 0, 1, 0} + "abcd",
       eKind::kRefused, "abcd"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const cScriptedXServer server(test.answer, test.bytes);
    ASSERT_FALSE(server.Display().empty());
    const cXServerAnswer answer = AskLocalXServer(server.Display().c_str(), 300);
    EXPECT_EQ(answer.kind, test.expected);
    EXPECT_EQ(answer.reason, test.reason);
  }
  EXPECT_EQ(AskLocalXServer(":9173", 300).kind, eKind::kNoServer);
  EXPECT_EQ(AskLocalXServer("example.invalid:0", 300).kind, eKind::kNoServer) << "not a local display";
}

// A server that takes the game's connections only to close them (as one does in its reset) is
// tried again, for about a second in all: the two starts of a launch share it, and the start then
// says that the server did not take the connection.
TEST(LocalXServerTest, AServerInItsResetIsTriedForAboutASecondALaunch) {
  const cScriptedXServer server(cScriptedXServer::eAnswer::kClose);
  ASSERT_FALSE(server.Display().empty());
  EXPECT_EXIT(
      {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("DISPLAY", server.Display().c_str(), 1);
        const auto begin = std::chrono::steady_clock::now();
        const bool started = StartVideo() == 0 || StartVideo() == 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::fprintf(stderr, "%s after %.2f s\n", VideoError().c_str(), seconds);
        // Well short of the two seconds and more that two starts of a second each would take.
        _exit(!started && seconds >= 0.9 && seconds < 2.5 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "did not take the game's connection after");
}
